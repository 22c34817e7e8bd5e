// The native window of one model window: a menu bar mirroring the model's,
// and below it a canvas that keeps what the model drew. Native input becomes
// the model's queued events in the window's client coordinates.
#pragma once

#include "RES.h"

#include <FL/Fl_Double_Window.H>

#include <functional>
#include <string>
#include <vector>

class ResObject;
class FltkMenuBar;
struct DrawCall;

// A text as it stands on the canvas: where it was drawn, on which widget.
struct FltkShownText {
    int x = 0;
    int y = 0;
    std::string widget;
    std::string text;
};

class FltkWindow : public Fl_Double_Window {
public:
    static constexpr int kMenuBarHeight = 25;

    explicit FltkWindow(ResObject* model);
    ~FltkWindow() override;

    RES_Obj Model() const { return model_; }
    // Takes position, size, title and menu bar from the model.
    void SyncFrame();
    void SetTitle(const std::string& title);
    // The height of the menu bar above the client area (0 without one).
    int Top() const;
    // Runs body with fl_ calls drawing on the canvas (window pixels of the
    // client area); false when the window is not shown yet.
    bool Paint(const std::function<void()>& body);
    // Keeps the texts the call leaves on the canvas: a text replaces one drawn at
    // its place, an erase or filled rectangle removes those it covers.
    void NoteShownText(const DrawCall& call);
    const std::vector<FltkShownText>& ShownTexts() const { return shownTexts_; }

    int handle(int event) override;
    void draw() override;
    void resize(int x, int y, int w, int h) override;

private:
    void FitCanvas(int width, int height);
    int PostPointer(int event);
    int PostKey(int event);
    // The wheel over a scroll area or list: the line steps of its scroll bars.
    int PostWheel();
    // The tooltip of the widget under the pointer (its "tip" property), or none.
    void ShowTip();
    void HideTip();

    RES_Obj model_;
    FltkMenuBar* menuBar_ = nullptr;
    std::string title_;
    // An Fl_Offscreen: <FL/x.H> stays out of this header, as its X names clash with the model's.
    unsigned long canvas_ = 0;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool syncing_ = false;
    std::vector<FltkShownText> shownTexts_;
    std::string tip_;
    RES_Obj tipWidget_ = nullptr;

public:
    // The tooltip shown or waiting to show; empty without one.
    const std::string& Tip() const { return tip_; }
};
