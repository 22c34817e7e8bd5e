#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "AFunctionRecord.h"
#include "AMathFunCx.h"
#include "GeneralValue.h"
#include "String.h"

class AEvalContext;
class AFunCx;
class AParseNode;

// A parse tree flattened into a list of operations on value slots, one slot a
// node, in the order the tree computes its nodes. It gives the tree's results
// bit for bit, statuses, failures and the messages they fill included, without
// a virtual call per node. Only trees of the plain kinds compile: constants,
// the operators, and calls that need no hooks and no copy of the context.
class AFlatProgram {
public:
    // The program of the tree, or null when some node is of another kind.
    static std::unique_ptr<AFlatProgram> Compile(AParseNode* tree);

    // What tree->Eval(context) gives; a failure leaves by the same exception
    // after filling what the tree's nodes fill on its way out.
    GeneralValue Run(AEvalContext& context);

    AFlatProgram(const AFlatProgram&) = delete;
    AFlatProgram& operator=(const AFlatProgram&) = delete;

    // A value as the program keeps it: the status widened so that every slot
    // is written and read in whole words.
    struct Slot {
        double number = 0.0;
        int64_t status = GeneralValue::kValid;
        Slot() = default;
        explicit Slot(double value) : number(value) {}
        explicit Slot(const GeneralValue& value) : number(value.GetReal()), status(value.GetStatus()) {}
        double GetReal() const { return number; }
        int64_t GetStatus() const { return status; }
        bool IsValid() const { return status == GeneralValue::kValid; }
        GeneralValue Value() const
        {
            GeneralValue value(number);
            value.SetStatus(int32_t(status));
            return value;
        }
    };

private:
    AFlatProgram() = default;

    // An operation's code: a function the program computes itself, by its
    // AMathFunCx::Builtin, or one of the codes numbered after them.
    using enum AMathFunCx::Builtin;
    enum Code : uint8_t {
        kAdd = kBuiltinEnd,
        kSubtract,
        kMultiply,
        kDivide,
        // Fails on a valid zero divisor, between the divisor and the dividend.
        kDivisorCheck,
        kEqual,
        kNotEqual,
        kGreater,
        kGreaterEqual,
        kLess,
        kLessEqual,
        kAnd,
        kOr,
        kNegate,
        kNot,
        // Go to c when a is 0 or unordered (If's else branch); go to c.
        kBranch,
        kJump,
        // A string-map callback the program does not compute itself.
        kCallback,
        // A call through its function context's Evaluate.
        kEvaluate
    };

    struct Operation {
        uint8_t code;
        // Whether this operation computes the right operand of its parent.
        bool isRight;
        int32_t result;
        // Operand slots; calls keep theirs in arguments_ from a.
        int32_t a;
        int32_t b;
        int32_t c;
        int32_t count;
        // The operation whose operand this one is, or -1 for the root.
        int32_t parent;
        // Index into calls_ for calls, else -1.
        int32_t call;
        // A call's first argument in arguments_.
        int32_t first = 0;
    };

    struct Call {
        AFunCx* context;
        const String* name;
        void* record;
        AEvaluationCallback callback;
    };

    int32_t Add(AParseNode* node, int32_t& operation);
    int32_t NewSlot(const GeneralValue& value);
    void SetParent(int32_t child, int32_t parent, bool isRight);
    // No operation in [begin, end) can fail or reach outside the program.
    bool IsQuiet(int32_t begin, int32_t end) const;
    void Remove(int32_t index);
    // A call the program does not compute itself, or a builtin whose argument
    // makes it fail: run as the tree's call node runs it.
    [[gnu::noinline]] GeneralValue RunCall(const Operation& operation, AEvalContext& context);
    // Fills what the tree's arithmetic nodes around the failed operation fill.
    void Unwind(int32_t failed);

    std::vector<Operation> operations_;
    std::vector<Call> calls_;
    std::vector<int32_t> arguments_;
    std::vector<Slot> slots_;
    int32_t root_ = 0;
    // The slots X() and Y() read, or -1 when they are operations.
    int32_t pointX_ = -1;
    int32_t pointY_ = -1;
    bool failed_ = false;
};
