/*
 * Builds a picture layer in a host view for each test and turns what the layer holds or writes
 * into strings that can be compared. A test feeds text through Import, which runs the layer's
 * reader and returns the alert text, then looks at the result through Objects or Exported. Objects
 * goes through Describe, which writes one line per object with its numbers formatted by Real. The
 * document is shared between the layer and the test, so changing its arc angle affects the next
 * export.
 */
#pragma once
// A picture layer on the pictures' test canvas, owned by a document that
// answers the copy arc angle, and the objects it holds written as text.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ACommandHandler.h"
#include "ALayerDocument.h"
#include "APictArc.h"
#include "APictChart.h"
#include "APictCircle.h"
#include "AChart.h"
#include "APictExtData.h"
#include "APictImage.h"
#include "APictLayer.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "ERR.h"
#include "FormatRealRoundTrip.h"
#include "PictureFixture.h"

// The overrides return fixed neutral answers, except for the arc angle, which a test can change at
// any time through arcDegrees.
class PictDocument : public ACommandHandler, public ALayerDocument {
public:
    bool AreColorsShown() override { return false; }
    void SetDrawingComplete(int32_t) override {}
    bool IsEmpty() override { return true; }
    AFile* NewFile(int16_t) override { return nullptr; }
    void ColorsPanel() override {}
    String GetCopyPasteDelimiter() override { return String("^t"); }
    String GetExportDelimiter() override { return String("^t"); }
    // The angle is kept in degrees for the tests but answered in radians: 18 becomes about 0.314.
    double GetCopyArcAngle() override { return arcDegrees * 3.14159265358979323846 / 180; }

    double arcDegrees = 18;
};

inline std::string Real(double v)
{
    const String s = FormatRealRoundTrip(v);
    return std::string(s.Data(), size_t(s.Length()));
}

// "P name: x y; x y", "T text: x y", "C name: cx cy r", "A name: cx cy r s e".
inline std::string Describe(APictObject* object)
{
    const APictExtData* ext = object->GetExtData();
    // An object without extra data and one with an empty name both give an empty string here, so
    // both read as "P :".
    const std::string name = ext ? std::string(ext->GetName().CStr()) : "";
    if (auto* p = dynamic_cast<APictPolygon*>(object)) {
        std::string s = "P " + name + ":";
        for (int32_t i = 0; i < p->GetPoints().Count(); ++i)
            s += std::string(i ? ";" : "") + " " + Real(p->GetPoints().GetPoint(i).x) + " " +
                 Real(p->GetPoints().GetPoint(i).y);
        return s;
    }
    if (auto* t = dynamic_cast<APictText*>(object))
        return "T " + std::string(t->GetText().CStr()) + ": " + Real(t->GetPosition().x) + " " +
               Real(t->GetPosition().y);
    if (auto* c = dynamic_cast<APictCircle*>(object))
        return "C " + name + ": " + Real(c->GetCentre().x) + " " + Real(c->GetCentre().y) + " " + Real(c->GetRadius());
    if (auto* a = dynamic_cast<APictArc*>(object))
        return "A " + name + ": " + Real(a->GetCentre().x) + " " + Real(a->GetCentre().y) + " " + Real(a->GetRadius()) +
               " " + Real(a->GetStart()) + " " + Real(a->GetEnd());
    // The chart is written with its left edge and its maximum y, not its minimum, and the word
    // chart follows only when it holds one.
    if (auto* k = dynamic_cast<APictChart*>(object))
        return "K " + name + ": " + Real(k->GetRect().GetX()) + " " + Real(k->GetRect().GetMaxY()) +
               (k->GetChart() ? " chart" : "");
    // Children are described by recursion, each in its own brackets, so nesting shows in the
    // string.
    if (auto* box = dynamic_cast<APictContainer*>(object)) {
        std::string s = "G " + name + ":";
        for (int32_t n = 0; n < box->GetChildCount(); ++n)
            s += " [" + Describe(box->GetChild(n)) + "]";
        return s;
    }
    if (auto* i = dynamic_cast<APictImage*>(object))
        return "I " + Real(i->GetRect().GetX()) + " " + Real(i->GetRect().GetY()) + " " +
               Real(i->GetRect().GetWidth()) + " " + Real(i->GetRect().GetHeight());
    // An unknown kind gives a string that no expected description matches, so the comparison fails
    // visibly.
    return "?";
}

class PictLayerTest : public PictureTest {
protected:
    void SetUp() override
    {
        // The base goes first because the layer is built on the host and scale it provides;
        // TearDown runs in the opposite order.
        PictureTest::SetUp();
        pict = A_NEW APictLayer(&document, &host, String("Maps"), nullptr);
        pict->SetScaleManager(&scale);
        pict->SetActive(1);
    }
    void TearDown() override
    {
        // The layer leaves its host before it is deleted, so the host keeps no pointer to a
        // deleted child.
        host.RemoveChild(pict);
        delete pict;
        PictureTest::TearDown();
    }
    std::vector<std::string> Objects(bool selectedOnly = false)
    {
        std::vector<std::string> out;
        APictContainer* c = pict->GetContainer();
        for (int32_t i = 0; i < c->GetChildCount(); ++i)
            if (!selectedOnly || c->GetChild(i)->IsSelected())
                out.push_back(Describe(c->GetChild(i)));
        return out;
    }
    // Imports the text; answers the alert it raised, empty when it read.
    std::string Import(const std::string& text, bool sectioned, int32_t fromClipboard = 0, ARect* bounds = nullptr)
    {
        // Alerts pile up over a test, so the count taken before the import tells whether this one
        // raised its own.
        const size_t alerts = driver->Alerts().size();
        std::istringstream in(text);
        ARect extent;
        bool failed = false;
        ERR_FRAME(frame, "PictLayerTest") {
            pict->ImportObjects(in, 0, bounds ? bounds : &extent, fromClipboard, 0, sectioned ? 1 : 0);
        }
        // The failure is caught and cleared here so that the test can go on and look at the layer
        // afterwards.
        ERR_ON_FAILURE(frame) {
            failed = true;
            ERR_Recover(&frame);
        }
        // A failure that raised no alert gets a text of its own; otherwise it would look like a
        // successful read.
        if (driver->Alerts().size() == alerts)
            return failed ? "<silent failure>" : "";
        return driver->Alerts().back().text;
    }
    std::string Exported(bool selectedOnly = false)
    {
        std::ostringstream out;
        pict->ExportObjects(out, 0, selectedOnly ? 1 : 0, 0);
        return out.str();
    }

    PictDocument document;
    APictLayer* pict = nullptr;
};
