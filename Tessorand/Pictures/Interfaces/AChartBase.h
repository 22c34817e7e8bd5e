#pragma once

#include <cstdint>
#include <vector>

#include "AExpression.h"
#include "AObject.h"
#include "ARect.h"
#include "AStreamable.h"
#include "RES.h"
#include "String.h"

class ALayer;

// A chart over a world rectangle: its titles, the source of its values (a
// layer's name and the kind of its objects) and a value expression. Only the
// kind, the rectangle and the titles are stored; a chart read from a document
// has no toolkit widget and no values.
class AChartBase : public AObject, public AStreamable {
public:
    AChartBase();
    AChartBase(const AChartBase&) = delete;
    AChartBase& operator=(const AChartBase&) = delete;
    ~AChartBase() override = default;

    virtual int16_t GetKind();
    virtual ARect GetRect();
    virtual void SetRect(double x, double y, double width, double height);
    virtual String GetTitle();
    virtual void SetTitle(const String& title);
    virtual String GetSubTitle();
    virtual void SetSubTitle(const String& title);
    virtual void Draw(ALayer* view, bool inactive) = 0;

    // The kind, the rectangle, the title and the subtitle.
    void Write(AStreamBase& stream) override;
    void Read(AStreamBase& stream) override;

private:
    int16_t fKind = 0;
    ARect fRect;
    RES_Obj fWidget = nullptr;
    std::vector<double> fValues;
    String fSourceName;
    String fSourceKind;
    AExpression fExpression;
    String fTitle;
    String fSubTitle;
};
