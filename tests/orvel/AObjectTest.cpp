/*
 * Checks how an AObject announces a change to the objects that depend on it. A test links probes
 * with AddDependent, one probe calls Changed, and each probe reached appends a record to one
 * shared log, whose order the tests then compare. The links are kept by the global
 * gDependencyManager and not by the fixture, so they outlast a test body and end only when removed
 * or when an object at either end is destroyed.
 */
#include "AObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ADependencyManager.h"

namespace {

struct Call {
    std::string name;
    int32_t aspect;
    const AObject* sender;
    intptr_t value;
    bool operator==(const Call&) const = default;
};

class Probe : public AObject {
public:
    // The log is borrowed: it must outlive the probe, and copies of a probe write to the same one.
    Probe(std::string name, std::vector<Call>* log) : name(std::move(name)), log(log) {}
    void Update(int32_t aspect, AObject* sender, intptr_t value) override
    {
        // Recorded before the hook runs, so whatever the hook announces appears in the log after
        // this probe's own name.
        log->push_back({name, aspect, sender, value});
        if (onUpdate)
            onUpdate();
    }
    std::string name;
    std::vector<Call>* log;
    std::function<void()> onUpdate;
};

std::vector<std::string> Names(const std::vector<Call>& log)
{
    std::vector<std::string> names;
    for (const Call& call : log)
        names.push_back(call.name);
    return names;
}

class Dependents : public ::testing::Test {
protected:
    Probe& Make(const std::string& name)
    {
        // emplace keeps an existing entry, so a repeated name yields the old probe. The probes are
        // held by pointer, so references handed out earlier stay valid as more are made.
        probes.emplace(name, std::make_unique<Probe>(name, &log));
        return *probes.at(name);
    }
    Probe& operator[](const std::string& name) { return *probes.at(name); }
    std::vector<std::string> Announce(Probe& sender, int32_t aspect = 15, intptr_t value = 0)
    {
        // Emptied first so that each announcement is judged alone. Hooks call Changed directly
        // instead, which keeps the outer records.
        log.clear();
        sender.Changed(aspect, value);
        return Names(log);
    }
    // Declared before the probes and so destroyed after them, since each probe holds its address.
    std::vector<Call> log;
    std::map<std::string, std::unique_ptr<Probe>> probes;
};

} // namespace

TEST_F(Dependents, ManagerExistsFromStaticInitialisation)
{
    ASSERT_NE(gDependencyManager, nullptr);
    Probe& a = Make("A");
    EXPECT_EQ(a.GetDependencyManager(), gDependencyManager);
    EXPECT_EQ(a.IsDependencyManaged(), 1);
    EXPECT_TRUE(GMemory::IsTracked(gDependencyManager));
}

TEST_F(Dependents, SenderWithoutDependentsUpdatesNobody)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    EXPECT_TRUE(Announce(a).empty());
    a.AddDependent(&b);
    a.RemoveDependent(&b);
    // The first announcement ran before any link existed, the next one runs over an entry that
    // exists but is empty.
    ASSERT_NE(gDependencyManager->GetDependents(&a), nullptr); // the emptied entry stays
    EXPECT_TRUE(Announce(a).empty());
}

TEST_F(Dependents, ClosureIsBreadthFirstOnceEachWithoutTheSender)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // object, dependent
        std::vector<std::string> expected;
    };
    // In the deeper case A first gives B and C, then B gives D, C gives E and the already listed
    // D, D gives the sender A, which is skipped, and E gives F: B, C, D, E, F.
    const Case cases[] = {
        {"diamond", {{"A", "B"}, {"A", "C"}, {"B", "C"}}, {"B", "C"}},
        {"cycle of two", {{"A", "B"}, {"B", "A"}}, {"B"}},
        {"own dependent", {{"A", "A"}}, {}},
        {"deeper with cycle",
         {{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "E"}, {"C", "D"}, {"D", "A"}, {"E", "F"}},
         {"B", "C", "D", "E", "F"}},
        {"order of adding", {{"A", "C"}, {"A", "B"}, {"C", "D"}, {"B", "E"}}, {"C", "B", "D", "E"}},
    };
    for (const Case& c : cases) {
        // Destroying the last case's probes also drops their links from the global manager, so the
        // new ones start without dependents.
        probes.clear();
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            Make(name);
        for (const auto& [object, dependent] : c.links)
            (*this)[object].AddDependent(&(*this)[dependent]);
        EXPECT_EQ(Announce((*this)["A"]), c.expected) << c.name;
    }
}

TEST_F(Dependents, UpdateReceivesAspectSenderAndValue)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    a.AddDependent(&b);
    int target = 0;
    auto pointer = reinterpret_cast<intptr_t>(&target);
    Announce(a, 5700, pointer);
    EXPECT_EQ(log, (std::vector<Call>{{"B", 5700, &a, pointer}}));
}

TEST_F(Dependents, AddingTwiceKeepsOneAndAnswersTheIndex)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    // The answer is -1 for a new link, otherwise the index of the existing one: C stands after B,
    // hence 1 on the second try.
    EXPECT_EQ(gDependencyManager->AddDependent(&a, &b), -1);
    EXPECT_EQ(gDependencyManager->AddDependent(&a, &c), -1);
    EXPECT_EQ(gDependencyManager->AddDependent(&a, &c), 1);
    a.AddDependent(&b);
    EXPECT_EQ(gDependencyManager->GetDependents(&a)->Count(), 2);
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "C"}));
}

TEST_F(Dependents, RemovingAnAbsentDependentChangesNothing)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    Probe& d = Make("D");
    a.AddDependent(&b);
    a.AddDependent(&c);
    a.RemoveDependent(&d);
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "C"}));

    // Removing from an object that never had dependents must not create an entry for it, unlike
    // removing the last one, which leaves an empty entry.
    d.RemoveDependent(&a);
    EXPECT_EQ(gDependencyManager->GetDependents(&d), nullptr);
    d.AddDependent(&a);
    EXPECT_EQ(Announce(d), (std::vector<std::string>{"A", "B", "C"}));

    a.RemoveDependent(&b); // later dependents move up
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"C"}));
}

// Out of line, so the compiler lets the test ask about the address afterwards.
[[gnu::noinline]] static void Destroy(AObject* object)
{
    A_DELETE(object);
}

TEST_F(Dependents, DestroyedObjectLeavesEveryList)
{
    Probe& a = Make("A");
    Probe& c = Make("C");
    Probe& d = Make("D");
    // Created outside the fixture's map because the test deletes it itself; the map would delete
    // it a second time.
    auto* b = A_NEW Probe("B", &log);
    a.AddDependent(b);
    c.AddDependent(b);
    b->AddDependent(&d);
    a.AddDependent(&c);
    // B is at both ends of links here: it must vanish from the lists of A and C, and its own list
    // must go too. D was reachable only through B, so A then reaches just C.
    Destroy(b);
    EXPECT_EQ(gDependencyManager->GetDependents(b), nullptr);
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(Announce(c).empty());
    EXPECT_EQ(gDependencyManager->GetDependents(&a)->Count(), 1);
}

TEST_F(Dependents, ListFixedWhenUpdatesBegin)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    Probe& late = Make("Late");
    a.AddDependent(&b);
    a.AddDependent(&c);
    // The hook edits A's list while A's announcement is under way. Late is not called although
    // added, and C is called although removed; both edits show in the next announcement.
    b.onUpdate = [&] {
        a.AddDependent(&late);
        a.RemoveDependent(&c); // only removed: still called this time
    };
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "C"}));
    b.onUpdate = nullptr;
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "Late"}));
}

TEST_F(Dependents, ObjectDestroyedByAnUpdateIsNotCalled)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& d = Make("D");
    auto* c = A_NEW Probe("C", &log);
    auto* e = A_NEW Probe("E", &log);
    a.AddDependent(&b);
    a.AddDependent(c);
    a.AddDependent(&d);
    c->AddDependent(e); // E is reached only through C
    // Destruction, unlike removal, takes effect at once: C and E were still to be called and must
    // be skipped, while D after them is still reached.
    b.onUpdate = [&] {
        A_DELETE(c);
        A_DELETE(e);
    };
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(gDependencyManager->GetDependents(&a)->Count(), 2);
}

TEST_F(Dependents, NestedAnnouncementFinishesFirst)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    Probe& c = Make("C");
    Probe& x = Make("X");
    Probe& y = Make("Y");
    a.AddDependent(&b);
    a.AddDependent(&c);
    x.AddDependent(&y);
    // B is logged, then X's announcement runs to its end and logs Y, and only then does A's go on
    // to C.
    b.onUpdate = [&] { x.Changed(1, 0); };
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B", "Y", "C"}));
}

TEST_F(Dependents, CopyStartsUnlinked)
{
    Probe& a = Make("A");
    Probe& b = Make("B");
    a.AddDependent(&b);
    b.AddDependent(&a);
    // The name is copied as well, so if the copy had taken over B's place in A's list, the log
    // would show "B" twice.
    Probe copy(b);
    EXPECT_EQ(gDependencyManager->GetDependents(&copy), nullptr);
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B"}));
    Probe assigned("Z", &log);
    // Assignment overwrites "Z" with "B", so an inherited link would again show as a second "B".
    assigned = b;
    EXPECT_EQ(gDependencyManager->GetDependents(&assigned), nullptr);
    EXPECT_EQ(Announce(a), (std::vector<std::string>{"B"}));
}
