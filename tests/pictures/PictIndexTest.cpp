// The container's spatial index answers exactly what a pass over every child
// answers: the first hit of a click and the objects drawn for a redraw
// rectangle, at several zooms and orientations, after moves and removals.
#include <random>
#include <sstream>

#include "AChart.h"
#include "APictArc.h"
#include "APictChart.h"
#include "APictCircle.h"
#include "APictContainer.h"
#include "APictPolygon.h"
#include "APictText.h"
#include "PictureFixture.h"

namespace {

// SetUp fills one container with 1500 mixed objects; the tests then put the same question to the
// container and to a loop over its children and compare the two. Linear and the second half of
// ExpectSameAnswers are the reference, so they must not go through the container's own search.
class PictIndexTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        std::uniform_real_distribution<double> x(0, 400), y(0, 300), small(-8, 8), angle(-400, 400);
        for (int i = 0; i < 1500; ++i) {
            APictObject* object = nullptr;
            // Six of every ten objects are polygons with points, the rest split between circles,
            // arcs, charts and the odd shapes of case 3. The ranges let in awkward input: negative
            // radii, chart corners in reversed order and arcs whose end lies below their start.
            switch (i % 10) {
            case 0:
                object = A_NEW APictCircle(APoint(x(random), y(random)), small(random));
                break;
            case 1:
                object = A_NEW APictArc(APoint(x(random), y(random)), small(random) * 2, angle(random), angle(random));
                break;
            case 2:
                object = A_NEW APictChart(ARect(x(random), y(random), x(random), y(random)), nullptr);
                break;
            case 3:
                // Of the 150 objects made here, ten are texts (3, 153, up to 1353) and the other
                // 140 are polygons without a point, which have nothing to hit or draw.
                object = i % 150 == 3 ? static_cast<APictObject*>(A_NEW APictText(String("Label\nline")))
                                      : A_NEW APictPolygon(APointList());
                if (auto* text = dynamic_cast<APictText*>(object))
                    text->SetPosition(APoint(x(random), y(random)));
                break;
            default: {
                APointList points;
                APoint p(x(random), y(random));
                // This gives i % 7 + 1 points, so from one to seven: object 4 gets five. Each
                // point lies at most 8 units from the one before on either axis, which keeps the
                // polygons small.
                for (int n = i % 7; n >= 0; --n) {
                    points.Append(p);
                    p = APoint(p.x + small(random), p.y + small(random));
                }
                // The order in which function arguments are evaluated is unspecified, so draws
                // made within one call can swap between compilers. No check may count on where a
                // particular object lies.
                object = A_NEW APictPolygon(points);
            }
            }
            objects.push_back(object);
            container.AddItem(object);
        }
    }

    // Two passes are needed: a point hit on a later child wins over a plain hit on an earlier one.
    // Within a pass the lowest child index wins.
    APictObject* Linear(const AScreenPoint& s)
    {
        const APoint w = layer->ScreenToWorld(s);
        for (int32_t i = 0; i < container.GetChildCount(); ++i)
            if (container.GetChild(i)->HitTestPoint(layer, s, w, Tolerance()))
                return container.GetChild(i);
        for (int32_t i = 0; i < container.GetChildCount(); ++i)
            if (container.GetChild(i)->HitTest(layer, s, w, Tolerance()))
                return container.GetChild(i);
        return nullptr;
    }

    std::string Recorded()
    {
        std::ostringstream out;
        for (const DrawCall& c : Drawing()) {
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test. Leaving these calls out means that a different number of settings
            // between the two ways is no difference.
            if (c.call.rfind("DRAW_Set", 0) == 0)
                continue;
            out << c.call << ' ' << c.box.x << ',' << c.box.y << ',' << c.box.w << ',' << c.box.h;
            for (const DrawPoint& p : c.points)
                out << ' ' << p.x << ',' << p.y;
            out << '\n';
        }
        // Clearing here makes the next call return only what was drawn since this one.
        ClearDrawing();
        return out.str();
    }

    void ExpectSameAnswers(const char* what)
    {
        // The ranges reach 20 pixels beyond the 400 by 300 area, so some points and rectangles lie
        // partly or wholly outside it. The generator is shared, so each call goes on with new
        // positions.
        std::uniform_int_distribution<int32_t> px(-20, 420), py(-20, 320), size(1, 120);
        int hits = 0;
        for (int i = 0; i < 200; ++i) {
            AScreenPoint s{px(random), py(random)};
            APictObject* found = container.FindObjectAt(layer, s, layer->ScreenToWorld(s), Tolerance());
            ASSERT_EQ(found, Linear(s)) << what << " at " << s.x << "," << s.y;
            hits += found != nullptr;
        }
        // Two null answers also compare equal, so enough of the 200 points must really find
        // something.
        EXPECT_GT(hits, 10) << what;
        for (int i = 0; i < 40; ++i) {
            AScreenRect r{px(random), py(random), size(random), size(random)};
            container.DrawIfInRect(layer, 0, r);
            const std::string indexed = Recorded();
            // The children are drawn in index order and the texts are compared whole, so the
            // drawing order has to agree as well.
            for (int32_t c = 0; c < container.GetChildCount(); ++c)
                container.GetChild(c)->DrawIfInRect(layer, 0, r);
            ASSERT_EQ(indexed, Recorded()) << what << " in " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
    }

    // The fixed seed makes a failure repeatable with the same build.
    std::mt19937 random{45};
    APictContainer container;
    std::vector<APictObject*> objects;
};

} // namespace

TEST_F(PictIndexTest, AnswersAsThePassOverEveryChild)
{
    ExpectSameAnswers("zoom 1");
    // No object changes between these calls, only the scale, so nothing but the changed scale
    // tells the container that screen positions are different now.
    scale.SetZoom(3.5, nullptr, nullptr);
    ExpectSameAnswers("zoom 3.5");
    scale.SetZoom(0.25, nullptr, nullptr);
    ExpectSameAnswers("zoom 0.25");
    scale.SetZoom(1, nullptr, nullptr);
    SetOrientation(-2, 1);
    ExpectSameAnswers("mirrored");
}

TEST_F(PictIndexTest, FollowsMovesAndRemovals)
{
    std::uniform_real_distribution<double> d(-150, 150);
    // The objects are moved directly and not through the container, which must still find them at
    // their new places.
    for (size_t i = 0; i < objects.size(); i += 3)
        objects[i]->MoveBy(AScreenPoint{}, APoint(d(random), d(random)));
    // Starting at 1 in steps of 5, odd indices (1, 11, 21) are taken out and put back, even ones
    // (6, 16, 26) are deleted. Some were moved before, such as 21 and 6.
    for (size_t i = 1; i < objects.size(); i += 5) {
        // The object must leave the container before it is deleted. Its entry in the vector then
        // dangles, which is harmless only because each index is visited once and the vector is not
        // read again.
        container.RemoveItem(objects[i]);
        if (i % 2)
            container.AddItem(objects[i]);
        else
            delete objects[i];
    }
    ExpectSameAnswers("after moves");
}
