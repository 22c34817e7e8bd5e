// Input from FLTK's event loop and the standard dialogs in FLTK windows.
#pragma once

#include "SystemDriver.h"

#include <memory>

class Fl_Printer;

class FltkSystemDriver : public SystemDriver {
public:
    bool WaitForInput(WaitKind kind, const std::string& what) override;
    void PollInput(int32_t millis) override;
    void Beep() override;
    void DisplayExtent(int16_t* width, int16_t* height) override;
    int32_t RunAlert(const AlertRequest& request) override;
    bool RunQuestion(const QuestionRequest& request, std::string& answer) override;
    bool RunFileChooser(const FileChooserRequest& request, std::string& name) override;
    std::vector<int32_t> RunPopupMenu(ResObject* menu) override;
    bool SetClipboard(const std::string& text) override;
    bool GetClipboard(std::string* text) override;
    // FLTK's printer: PostScript to a printer or a file, chosen in its dialog.
    bool RunPrintDialog() override;
    bool PrintPage(int16_t width, int16_t height, const std::vector<DrawCall>& calls) override;

    FltkSystemDriver();
    ~FltkSystemDriver() override;

private:
    void EndPrintJob();

    std::unique_ptr<Fl_Printer> printer_; // the job the last print dialog started
};
