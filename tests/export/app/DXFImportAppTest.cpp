// Import DXF in the program: the drawings of the fixtures into the "Maps"
// layer, each giving its objects or its exact message with the layer
// unchanged, and the text a contour layer is handed, through a layer kind of
// the test's own that records it in place of the contour importer.
#include <sstream>

#include "../../pictures/app/PictureApp.h"
#include "AContour.h"
#include "AContourLayer.h"
#include "AGraphicContourFamily.h"
#include "ALayerTypeRegistrar.h"
#include "AObject.h"
#include "CommandNumbers.h"

namespace {

// A contour kind that keeps what the DXF import hands it, answers an import
// record and counts undos and redos.
class RecordingContours : public ALayer {
public:
    RecordingContours(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
        : ALayer(owner, parent, AScreenPoint{}, kind, manager)
    {
        SetCapabilities(1, 0, 1, 1, 1);
    }
    // Keeps the rectangle it was given before overwriting it, then drains the stream so the test
    // can compare the whole text. The object returned stands for the import record; this class
    // holds no pointer to it, and undo and redo only count their calls.
    AObject* ImportObjects(std::istream& in, int32_t, ARect* bounds, int32_t, int64_t progress, int32_t sectioned) override
    {
        // The bounds of what it kept, which need not be those of every point read.
        boundsGiven = *bounds;
        *bounds = kKeptBounds;
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
        this->progress = progress;
        this->sectioned = sectioned;
        return A_NEW AObject;
    }
    void CheckImportExtent(const ARect& bounds, bool wasEmpty, const String&, const String&, const String&) override
    {
        extent = bounds;
        emptyBefore = wasEmpty;
    }
    void UndoImport(AObject*) override { ++undos; }
    void RedoImport(AObject*) override { ++redos; }

    // Unlike the extent of the drawing in the test, so finding these values in extent proves that
    // CheckImportExtent was given what ImportObjects wrote back.
    static inline const ARect kKeptBounds{100, 200, 300, 400};
    std::string text;
    // The starting values here and below differ from what the test expects, so a call that never
    // came cannot pass for a correct one.
    ARect boundsGiven{-1, -1, -1, -1};
    int64_t progress = 0;
    int32_t sectioned = -1;
    ARect extent;
    bool emptyBefore = false;
    int undos = 0, redos = 0;
};

ALayer* MakeRecording(ACommandHandler* owner, ALayer* parent, const String& kind, ALayerManager* manager)
{
    return A_NEW RecordingContours(owner, parent, kind, manager);
}

ALayerType RecordingKind()
{
    ALayerType type;
    type.creator = MakeRecording;
    type.holdsContours = 1;
    return type;
}

// Registered while the program's globals are set up. The tests pass the same name to CreateLayer
// and cast the result to RecordingContours, so the two strings must stay equal.
ALayerTypeRegistrar gRecording("TestContours", RecordingKind());

// The path is also part of the expected messages, which quote the file exactly as it was given to
// the chooser.
std::string Fixture(const char* name)
{
    return std::string(DXF_FIXTURES) + "/" + name;
}

class DXFImport : public PictureApp {
protected:
    // Imports the file into the "Maps" layer; answers its objects afterwards.
    std::vector<std::string> IntoMaps(const std::string& path, bool* undoable = nullptr)
    {
        // Then only queues a step and Run carries them out, so these locals are captured by
        // reference and must live until Run returns. The steps are separate so that the import is
        // over before the layer is read.
        std::vector<std::string> objects;
        APictLayer* maps = nullptr;
        Then([&] {
            maps = Maps();
            // 1 cm for 100 km: the drawing holds every fixture.
            EXPECT_TRUE(Front()->GetScaleManager()->SetScaleAndUnits(2, 1, 0, 1, 1.0, 100000.0));
            // Leaves room for the farthest fixture point, 512345.678 by 5712345.12.
            EXPECT_TRUE(Front()->GetScaleManager()->SetDrawingRect(ARect(-1000, -1000, 6e5, 6e6)));
            // A marker that is in the layer before the import. It must still come first
            // afterwards, which shows that the import neither replaced nor removed what was there.
            maps->AddPicture(A_NEW APictPolygon(Points({APoint(-1, -1)})));
            AMenuBarManager::MarkMenusDirty();
        });
        Then([&] {
            // Both answers are set before the command is chosen, because the import asks for them
            // while it runs. The alert's answer goes unused when a file imports without a message.
            driver.AnswerAlert("OK");
            driver.AnswerFileChooser(path);
            driver.ChooseMenuItem(kCmdImportDXF);
        });
        Then([&] {
            // Read before Quit, while the document and its layer still exist.
            objects = Objects(maps);
            if (undoable)
                *undoable = driver.MenuItem(kCmdUndo).enabled;
            Quit();
        });
        Run();
        EXPECT_FALSE(objects.empty());
        // The check above does not end the test, so front() needs its own guard against an empty
        // list. With the marker taken off, an empty result means that the import added nothing.
        if (!objects.empty()) {
            EXPECT_EQ(objects.front(), "P : -1 -1");
            objects.erase(objects.begin());
        }
        return objects;
    }
    // The alerts from the given one on, but the questions of quitting.
    std::vector<std::string> Alerts(size_t from = 0)
    {
        std::vector<std::string> texts;
        // The index counts all alerts of the driver, the quitting questions included, so callers
        // must take it from driver.Alerts().size() and not from the size of this filtered list.
        // rfind from position 0 matches only at the start of the text.
        for (size_t i = from; i < driver.Alerts().size(); ++i)
            if (const AlertRequest& a = driver.Alerts()[i]; a.text.rfind("Do you want to save", 0) != 0)
                texts.push_back(a.text);
        return texts;
    }
    std::string WriteDxf(const std::string& name, const std::string& text)
    {
        WriteFile(name, text);
        return Path(name);
    }
};

// Expected from both the LF and the CRLF fixture. The coordinates are compared as text and need
// double precision: a float would turn 512345.678 into 512345.6875 and 5712345.12 into 5712345.
const std::vector<std::string> kR12 = {
    "P 10: 512345.678 5712345.12; 512400.5 5712300.25",
    "P 20: 0 0; 100 50",
    "C 5: 50 50 10",
    "A 0: 200 100 25 0 90",
    "P 7: 30 40",
    "P 3: 0 0; 10 0; 10 10; 0 10; 0 0",
    "T Well 7: 60 70",
};

TEST_F(DXFImport, AnR12DrawingBecomesPictureObjectsNamedByElevation)
{
    // Starts true so that the false expected below has to come from the menu.
    bool undoable = true;
    EXPECT_EQ(IntoMaps(Fixture("r12.dxf"), &undoable), kR12);
    EXPECT_FALSE(undoable) << "a picture layer's import cannot be undone";
    EXPECT_TRUE(Alerts().empty());
    ASSERT_FALSE(driver.FileChoosers().empty());
    EXPECT_EQ(driver.FileChoosers()[0].prompt, "Choose DXF file to import:");
}

TEST_F(DXFImport, CRLFLineEndsReadTheSame)
{
    EXPECT_EQ(IntoMaps(Fixture("r12-crlf.dxf")), kR12);
}

TEST_F(DXFImport, FilesThatGiveNothingSayWhyAndLeaveTheLayerAsItWas)
{
    const std::string noEntities =
        WriteDxf("header.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nEOF\n");
    const std::string noRadius =
        WriteDxf("circle.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nCIRCLE\n10\n5\n20\n5\n0\nENDSEC\n");
    // The only entity is an LWPOLYLINE with a count of 0; the message still lists it by its type.
    const std::string texts =
        WriteDxf("texts.dxf", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n0\n0\nENDSEC\n0\nEOF\n");
    const struct {
        std::string path, message;
    } cases[] = {
        {Fixture("binary.dxf"),
         "\"" + Fixture("binary.dxf") + "\" is a binary DXF file; only DXF files in text form can be imported."},
        {Fixture("r2018.dxf"), "Nothing in \"" + Fixture("r2018.dxf") +
                                   "\" can be imported: it holds 1 LWPOLYLINE, 1 HATCH, 1 SPLINE, 1 ELLIPSE, 1 INSERT, "
                                   "1 MTEXT."},
        {Path("missing.dxf"),
         "The DXF file \"" + Path("missing.dxf") + "\" could not be opened: No such file or directory."},
        {noEntities, "\"" + noEntities + "\" has no ENTITIES section: nothing was imported."},
        {noRadius, "The CIRCLE at line 12 of \"" + noRadius +
                       "\" has no radius, so nothing of the file can be imported into a picture layer."},
        {texts, "Nothing in \"" + texts + "\" can be imported: it holds 1 LWPOLYLINE."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The driver keeps the alerts of earlier rows, so each row looks only at those added after
        // this point.
        const size_t before = driver.Alerts().size();
        EXPECT_TRUE(IntoMaps(c.path).empty());
        EXPECT_EQ(Alerts(before), std::vector<std::string>{c.message});
    }
}

TEST_F(DXFImport, WhatIsLeftOutIsReportedAfterTheImport)
{
    // Here part of each file does come in, and a single alert sums up the rest by type and count.
    const struct {
        std::string path;
        std::vector<std::string> objects;
        std::string message;
    } cases[] = {
        {Fixture("r2000.dxf"),
         {"P 0: 1 1; 2 2"},
         "Not imported from \"" + Fixture("r2000.dxf") + "\": 2 LWPOLYLINE, 1 MTEXT, 1 in paper space."},
        {Fixture("polyface.dxf"),
         {"P 0: 0 0; 5 5"},
         "Not imported from \"" + Fixture("polyface.dxf") + "\": 1 POLYLINE mesh."},
        {Fixture("gdal.dxf"),
         {"P 0: 0 20; 10 25; 20 20", "P 5: 50 50"},
         "Not imported from \"" + Fixture("gdal.dxf") + "\": 2 LWPOLYLINE, 1 HATCH."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const size_t before = driver.Alerts().size();
        EXPECT_EQ(IntoMaps(c.path), c.objects);
        EXPECT_EQ(Alerts(before), std::vector<std::string>{c.message});
    }
}

TEST_F(DXFImport, AStopAtAGarbledLineKeepsWhatCameBefore)
{
    const std::string path =
        WriteDxf("garbled.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nPOINT\n10\n3\n2O\n4\n0\nENDSEC\n");
    EXPECT_EQ(IntoMaps(path), std::vector<std::string>{"P 0: 1 2"});
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Reading \"" + path +
                                                 "\" stopped at line 15, which holds no group code. What came "
                                                 "before it was imported."});
}

TEST_F(DXFImport, AContourLayerIsHandedPointListsAndCanUndo)
{
    // The second LINE gives an elevation for its start only, and its list is expected under that
    // value, 110. The TEXT has no place in a contour layer and is there to be reported.
    const std::string path = WriteDxf("contours.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n30\n100\n11\n512"
                                                      "345.678\n21\n5712345.12\n31\n100\n0\nLINE\n10\n1\n"
                                                      "20\n1\n30\n110\n11\n2\n21\n2\n0\nCIRCLE\n10\n5\n20\n5\n30\n120\n"
                                                      "40\n1\n0\nTEXT\n1\nlabel\n10\n0\n20\n0\n0\nENDSEC\n");
    RecordingContours* layer = nullptr;
    // A recorder outside any document. The values are copied into it while the document is open,
    // because the real layer must not be read after Quit; later its pointer is only compared with
    // null.
    RecordingContours seen(nullptr, nullptr, String("TestContours"), nullptr);
    std::string undoLabel;
    int undos = -1, redos = -1;
    Then([&] {
        ALayerManager* manager = Front()->GetLayerManager();
        layer =
            dynamic_cast<RecordingContours*>(manager->CreateLayer(String("Wells"), String("TestContours"), nullptr));
        manager->SetCurrentLayer(layer);
        // Ten degrees in radians. A full circle then takes 360 / 10 = 36 steps, and with the first
        // point repeated at the end that makes the 37 points expected below.
        Front()->GetPreferences().CopyArcAngle = 10 * 3.141592653589793 / 180;
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        driver.AnswerAlert("OK");
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdImportDXF);
    });
    Then([&] {
        seen.text = layer->text;
        seen.progress = layer->progress;
        seen.sectioned = layer->sectioned;
        seen.emptyBefore = layer->emptyBefore;
        seen.extent = layer->extent;
        seen.boundsGiven = layer->boundsGiven;
        // The label is read before the command is chosen, as choosing it turns the next use into a
        // redo.
        undoLabel = driver.MenuItem(kCmdUndo).label;
        driver.ChooseMenuItem(kCmdUndo);
    });
    // The same command a second time brings the import back, which is why one undo and one redo
    // are expected. It has its own step so that the undo is finished first.
    Then([&] { driver.ChooseMenuItem(kCmdUndo); });
    Then([&] {
        undos = layer->undos;
        redos = layer->redos;
        Quit();
    });
    Run();
    ASSERT_NE(layer, nullptr);
    std::istringstream text(seen.text);
    std::string first, second, third, fourth;
    std::getline(text, first);
    std::getline(text, second);
    std::getline(text, third);
    // Each list opens with its number of points and its elevation, then gives one point a line; an
    // empty line parts it from the next. The circle around 5 5 with radius 1 starts at 6 5.
    EXPECT_EQ(first + "|" + second + "|" + third, "2 100|0 0|512345.678 5712345.12");
    EXPECT_NE(seen.text.find("\n2 110\n1 1\n2 2\n\n37 120\n6 5\n"), std::string::npos) << seen.text;
    EXPECT_EQ(seen.progress, -3);
    EXPECT_EQ(seen.sectioned, 0);
    EXPECT_TRUE(seen.emptyBefore) << "the document held no objects before";
    // The importer starts from an empty rectangle and its bounds are what the drawing
    // size is checked against.
    EXPECT_EQ(seen.boundsGiven.GetX(), 0);
    EXPECT_EQ(seen.boundsGiven.GetY(), 0);
    EXPECT_EQ(seen.boundsGiven.GetMaxX(), 0);
    EXPECT_EQ(seen.boundsGiven.GetMaxY(), 0);
    EXPECT_EQ(seen.extent.GetX(), RecordingContours::kKeptBounds.GetX());
    EXPECT_EQ(seen.extent.GetY(), RecordingContours::kKeptBounds.GetY());
    EXPECT_EQ(seen.extent.GetMaxX(), RecordingContours::kKeptBounds.GetMaxX());
    EXPECT_EQ(seen.extent.GetMaxY(), RecordingContours::kKeptBounds.GetMaxY());
    EXPECT_EQ(undoLabel, "Undo Import DXF");
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Not imported from \"" + path + "\": 1 TEXT."});
}

TEST_F(DXFImport, TextsAloneGiveAContourLayerNothingAndSaySo)
{
    const std::string path =
        WriteDxf("labels.dxf", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nA\n0\nTEXT\n1\nB\n0\nENDSEC\n0\nEOF\n");
    // Neither of the two possible outcomes, so a last step that never ran shows up as "?" instead
    // of passing as empty.
    std::string handed = "?";
    Then([&] {
        ALayerManager* manager = Front()->GetLayerManager();
        auto* layer =
            dynamic_cast<RecordingContours*>(manager->CreateLayer(String("Wells"), String("TestContours"), nullptr));
        manager->SetCurrentLayer(layer);
        AMenuBarManager::MarkMenusDirty();
        driver.MouseMove(10, 10);
    });
    Then([&] {
        driver.AnswerAlert("OK");
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdImportDXF);
    });
    Then([&] {
        // Fetched again because the first step's pointer was local to it; this also shows that the
        // import left the same kind of layer current.
        auto* layer = dynamic_cast<RecordingContours*>(Front()->GetLayerManager()->GetCurrentLayer());
        handed = layer ? layer->text : "no layer";
        Quit();
    });
    Run();
    EXPECT_EQ(handed, "") << "nothing is handed to the layer";
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Nothing in \"" + path + "\" can be imported: it holds 2 TEXT."});
}

// The real information layer: two LINEs become open contours and a CIRCLE a closed one,
// taken out by Undo and brought back by Redo.
TEST_F(DXFImport, AnInformationLayerGetsContoursThatUndoAndRedo)
{
    // Far enough apart at this scale that no two contours touch.
    const std::string path = WriteDxf("density.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n30\n100\n11\n512"
                                                     "345.678\n21\n5712345.12\n31\n100\n0\nLINE\n10\n100000\n"
                                                     "20\n0\n30\n110\n11\n200000\n21\n0\n0\nCIRCLE\n10\n400000\n"
                                                     "20\n1000000\n30\n120\n40\n50000\n0\nENDSEC\n0\nEOF\n");
    AContourLayer* density = nullptr;
    // Counted inside the steps and checked after Run; -1 marks a count that was never taken.
    int32_t imported = -1, undone = -1, redone = -1, closed = -1;
    APoint far;
    std::vector<std::string> alerts;
    Then([&] {
        ALayerManager* manager = Front()->GetLayerManager();
        density = dynamic_cast<AContourLayer*>(manager->GetLayerByName(String("Density")));
        ASSERT_NE(density, nullptr);
        manager->SetCurrentLayer(density);
        // 1 cm for 100 km: the drawing holds the far line.
        EXPECT_TRUE(Front()->GetScaleManager()->SetScaleAndUnits(2, 1, 0, 1, 1.0, 100000.0));
        EXPECT_TRUE(Front()->GetScaleManager()->SetDrawingRect(ARect(-1000, -1000, 6e5, 6e6)));
        AMenuBarManager::MarkMenusDirty();
    });
    Then([&] {
        driver.AnswerAlert("OK");
        driver.AnswerFileChooser(path);
        driver.ChooseMenuItem(kCmdImportDXF);
    });
    Then([&] {
        AGraphicContourFamily* family = density->GetFamily();
        imported = family->ContourCount();
        closed = 0;
        for (int32_t i = 0; i < imported; ++i) {
            AContour* contour = family->GetContour(i);
            closed += contour->IsClosed() ? 1 : 0;
            const APointList points = contour->GetPoints();
            // Only the end of the first LINE lies above 5e6; the circle reaches no higher than
            // 1000000 + 50000. The point is later compared exactly, so the import may not round
            // it.
            for (int32_t k = 0; k < points.Count(); ++k)
                if (points.GetPoint(k).y > 5e6)
                    far = points.GetPoint(k);
        }
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        undone = density->GetFamily()->ContourCount();
        // Choosing Undo again redoes the import, so the next step should find the three contours
        // back.
        driver.ChooseMenuItem(kCmdUndo);
    });
    Then([&] {
        redone = density->GetFamily()->ContourCount();
        alerts = Alerts();
        Quit();
    });
    Run();
    EXPECT_EQ(imported, 3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(far.x, 512345.678);
    EXPECT_EQ(far.y, 5712345.12);
    EXPECT_EQ(undone, 0);
    EXPECT_EQ(redone, 3);
    // No alert at all, since each entity of this drawing has a place in the layer.
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

} // namespace
