// Drawing state: a saved context is put back exactly, and each held value
// keeps one share of its resource.
#include "ADrawState.h"

#include "AOIWidget.h"
#include "AWindow.h"
#include "COLOR.h"
#include "DRAW.h"
#include "PATT.h"
#include "PEN.h"

#include "ViewFixture.h"

namespace {

using DrawStateTest = ViewTest;

TEST_F(DrawStateTest, RestoringASavedStatePutsBackTheFiveValuesThatWereCurrent)
{
    AWindow* window = new AWindow(nullptr, nullptr, 0, "ViewMod", "wScroll");
    AOIWidget* view = window->FindWidget("A*Scroller");
    ASSERT_NE(view, nullptr);
    RES_Obj widget = view->GetToolkitWidget();
    RES_Obj font = RES_LoadInit("Zoom", "UnitsFont");
    DRAW_SetContext(widget, COLOR_LoadById(5), COLOR_LoadById(6), PEN_LoadById(3), PATT_LoadById(2), font);

    ADrawState saved(view);
    EXPECT_EQ(saved.GetWidget(), widget);
    int32_t fontShares = RES_GetShareCount(font);
    DRAW_SetContext(widget, COLOR_LoadById(7), COLOR_LoadById(8), PEN_LoadById(5), PATT_LoadById(4), nullptr);
    saved.Restore(view);
    EXPECT_EQ(DRAW_GetOnColor(widget), COLOR_LoadById(5));
    EXPECT_EQ(DRAW_GetOffColor(widget), COLOR_LoadById(6));
    EXPECT_EQ(DRAW_GetPen(widget), PEN_LoadById(3));
    EXPECT_EQ(DRAW_GetPattern(widget), PATT_LoadById(2));
    EXPECT_EQ(DRAW_GetFont(widget), font);

    // A style built empty and filled by the setters; replacing a value
    // releases the old share.
    {
        ADrawState style;
        style.SetFont(AFontHandle(font));
        EXPECT_EQ(RES_GetShareCount(font), fontShares + 1);
        style.SetFont(AFontHandle());
        EXPECT_EQ(RES_GetShareCount(font), fontShares);
        style.SetOnColor(AColorHandle(COLOR_LoadById(9)));
        style.SetPen(APenHandle(PEN_LoadById(1)));
        style.Restore(view);
        EXPECT_EQ(DRAW_GetOnColor(widget), COLOR_LoadById(9));
        EXPECT_EQ(DRAW_GetPen(widget), PEN_LoadById(1));
        EXPECT_EQ(DRAW_GetFont(widget), nullptr);
    }
    window->Close(false);
}

} // namespace
