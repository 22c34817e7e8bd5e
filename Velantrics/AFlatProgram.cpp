/*
 * Turns a parse tree into a flat list of operations that Run works through in one loop, in place
 * of the nodes' own Eval. Add lays out operands before their operator: operations read and write
 * numbered slots, constants are slots filled at compile time, and parent links keep the nesting
 * for Unwind. Compile answers null for a tree it cannot express, and the caller evaluates the tree
 * instead. The slots belong to the program, so a run overwrites the last one's values and must not
 * be entered again while it runs; AExpression guards this with busy_.
 */
#include "AFlatProgram.h"

#include <cmath>
#include <new>
#include <typeinfo>

#include "AAddNode.h"
#include "AAndNode.h"
#include "AArgumentList.h"
#include "AConstantNode.h"
#include "ADivideNode.h"
#include "AEqualNode.h"
#include "AEvalContext.h"
#include "AExpressionError.h"
#include "AFunCx.h"
#include "AFunctionCallNode.h"
#include "AGreaterEqualNode.h"
#include "AGreaterNode.h"
#include "ALessEqualNode.h"
#include "ALessNode.h"
#include "AMathFunCx.h"
#include "AMultiplyNode.h"
#include "ANegateNode.h"
#include "ANotEqualNode.h"
#include "ANotNode.h"
#include "AOrNode.h"
#include "ASubtractNode.h"

namespace {

// Calls of the program keep at most this many argument values (a plain call's bound).
constexpr int32_t kMaxArguments = 8;

} // namespace

// The first pass finds out whether the tree can be expressed and whether it calls outside. A
// program that does call outside is used as it stands, with X() and Y() as operations that read
// the point each time.
std::unique_ptr<AFlatProgram> AFlatProgram::Compile(AParseNode* tree)
{
    std::unique_ptr<AFlatProgram> program(new AFlatProgram);
    int32_t operation = -1;
    program->root_ = program->Add(tree, operation);
    if (program->failed_)
        return nullptr;
    for (const Operation& o : program->operations_)
        if (o.code == kCallback || o.code == kEvaluate)
            return program;
    // Nothing in the program reaches outside it, so the point cannot change
    // while it runs: X() and Y() read two slots the run fills first.
    std::unique_ptr<AFlatProgram> shared(new AFlatProgram);
    // These must exist before Add runs, since Add shares them only when their indexes are not
    // negative. Run later writes just their numbers, so they keep the status given here.
    shared->pointX_ = shared->NewSlot(GeneralValue());
    shared->pointY_ = shared->NewSlot(GeneralValue());
    shared->root_ = shared->Add(tree, operation);
    return shared->failed_ ? nullptr : std::move(shared);
}

int32_t AFlatProgram::NewSlot(const GeneralValue& value)
{
    slots_.push_back(Slot(value));
    // Slots are known by index, not by address, because push_back may move them all.
    return int32_t(slots_.size()) - 1;
}

void AFlatProgram::SetParent(int32_t child, int32_t parent, bool isRight)
{
    // Constants, shared point slots and an omitted divisor check have no operation, hence nothing
    // to link.
    if (child < 0)
        return;
    operations_[size_t(child)].parent = parent;
    operations_[size_t(child)].isRight = isRight;
}

// Appends the operations of the node's subtree in the order the tree computes
// them; answers the node's slot and its operation (-1 for a constant).
int32_t AFlatProgram::Add(AParseNode* node, int32_t& operation)
{
    operation = -1;
    if (node == nullptr || failed_) {
        // Once set, failed_ stays set and the 0 answered is no real slot, so callers test failed_
        // after each Add before using the result.
        failed_ = true;
        return 0;
    }
    // Only the exact class matches: a class derived from AAddNode, say, may compute differently
    // and must not pass for it.
    const std::type_info& type = typeid(*node);
    if (type == typeid(AConstantNode))
        return NewSlot(static_cast<AConstantNode*>(node)->GetValue());

    static const struct {
        const std::type_info* type;
        Code code;
    } kBinaries[] = {{&typeid(AAddNode), kAdd},
                     {&typeid(ASubtractNode), kSubtract},
                     {&typeid(AMultiplyNode), kMultiply},
                     {&typeid(ADivideNode), kDivide},
                     {&typeid(AEqualNode), kEqual},
                     {&typeid(ANotEqualNode), kNotEqual},
                     {&typeid(AGreaterNode), kGreater},
                     {&typeid(AGreaterEqualNode), kGreaterEqual},
                     {&typeid(ALessNode), kLess},
                     {&typeid(ALessEqualNode), kLessEqual},
                     {&typeid(AAndNode), kAnd},
                     {&typeid(AOrNode), kOr}};
    for (const auto& binary : kBinaries) {
        if (type != *binary.type)
            continue;
        auto* b = static_cast<ABinaryNode*>(node);
        int32_t leftOperation = -1, rightOperation = -1, check = -1;
        int32_t left = 0, right = 0;
        if (binary.code == kDivide) {
            // The divisor first, and a zero divisor fails before the dividend is computed.
            right = Add(b->Right(), rightOperation);
            if (failed_)
                return 0;
            // A constant divisor that cannot be a valid zero needs no check.
            Slot divisor = slots_[size_t(right)];
            if (rightOperation >= 0 || (divisor.IsValid() && divisor.GetReal() == 0.0)) {
                check = int32_t(operations_.size());
                // The values stand for code, isRight, result, the slots a, b and c, count, parent
                // and call. A check has no result slot, so its result is -1.
                operations_.push_back({kDivisorCheck, false, -1, right, 0, 0, 0, -1, -1});
            }
            left = Add(b->Left(), leftOperation);
        } else {
            left = Add(b->Left(), leftOperation);
            right = Add(b->Right(), rightOperation);
        }
        if (failed_)
            return 0;
        // For X() * 2 + 1 with shared point slots 0 and 1, the 2 gets slot 2 and operation 0
        // multiplies slots 0 and 2 into slot 3. The 1 gets slot 4, and operation 1 adds slots 3
        // and 4 into slot 5, which becomes the root. Operation 0 then has parent 1.
        int32_t result = NewSlot(GeneralValue());
        operation = int32_t(operations_.size());
        operations_.push_back({binary.code, false, result, left, right, 0, 0, -1, -1});
        SetParent(leftOperation, operation, false);
        SetParent(rightOperation, operation, true);
        // The link lets Unwind go from a failed check to its division and on outwards.
        SetParent(check, operation, false);
        return result;
    }

    if (type == typeid(ANegateNode) || type == typeid(ANotNode)) {
        int32_t operandOperation = -1;
        int32_t operand = Add(static_cast<AUnaryNode*>(node)->Operand(), operandOperation);
        if (failed_)
            return 0;
        int32_t result = NewSlot(GeneralValue());
        operation = int32_t(operations_.size());
        operations_.push_back({type == typeid(ANegateNode) ? kNegate : kNot, false, result, operand, 0, 0, 0, -1, -1});
        SetParent(operandOperation, operation, false);
        return result;
    }

    // Any other node class makes the whole tree uncompilable, not just this part.
    if (type != typeid(AFunctionCallNode)) {
        failed_ = true;
        return 0;
    }
    auto* callNode = static_cast<AFunctionCallNode*>(node);
    AArgumentList* list = callNode->GetArguments();
    // The arrays here and in RunCall have kMaxArguments places, so a longer list is left to the
    // tree.
    if (!callNode->IsPlain() || list == nullptr || list->Count() > kMaxArguments) {
        failed_ = true;
        return 0;
    }
    int32_t count = list->Count();
    AEvaluationCallback callback = callNode->GetCallback();
    uint8_t code = callback != nullptr ? kCallback : kEvaluate;
    // A nonzero builtin replaces the general code by its own number, so the values of Builtin and
    // Code must agree.
    if (AMathFunCx::Builtin builtin = AMathFunCx::BuiltinOf(callback, count))
        code = uint8_t(builtin);
    int32_t argumentSlots[kMaxArguments];
    int32_t argumentOperations[kMaxArguments];
    // An If whose branches are quiet computes only the branch it takes: the
    // other's operations are skipped, which nothing can tell.
    int32_t branch = -1, jump = -1;
    // An If is laid out as condition, kBranch, first branch, kJump, second branch, kIf. The jump
    // targets are filled in below, once the final positions are known.
    for (int32_t i = 0; i < count; ++i) {
        if (code == kIf && i == 1) {
            branch = int32_t(operations_.size());
            operations_.push_back({kBranch, false, -1, argumentSlots[0], 0, 0, 0, -1, -1});
        } else if (code == kIf && i == 2) {
            jump = int32_t(operations_.size());
            operations_.push_back({kJump, false, -1, 0, 0, 0, 0, -1, -1});
        }
        argumentSlots[i] = Add(list->At(i), argumentOperations[i]);
        if (failed_)
            return 0;
    }
    // No operation is added and operation stays -1, so the node above treats the shared slot like
    // a constant's.
    if ((code == kX && pointX_ >= 0) || (code == kY && pointY_ >= 0))
        return code == kX ? pointX_ : pointY_;
    // Nested calls have already added their own arguments, so these form an unbroken run from
    // first to first + count - 1.
    int32_t first = int32_t(arguments_.size());
    for (int32_t i = 0; i < count; ++i)
        arguments_.push_back(argumentSlots[i]);
    int32_t call = int32_t(calls_.size());
    // Builtins get an entry too, because the square root and the logarithms turn to RunCall for a
    // negative argument. The name is kept by address, so the tree must outlive the program.
    calls_.push_back({callNode->GetContext(), &callNode->GetNameText(), callNode->GetRecord(), callback});
    int32_t result = NewSlot(GeneralValue());
    operation = int32_t(operations_.size());
    operations_.push_back({code, false, result, count > 0 ? argumentSlots[0] : 0, count > 1 ? argumentSlots[1] : 0,
                           count > 2 ? argumentSlots[2] : 0, count, -1, call});
    operations_.back().first = first;
    for (int32_t i = 0; i < count; ++i)
        SetParent(argumentOperations[i], operation, false);
    if (branch >= 0) {
        if (IsQuiet(branch + 1, operation)) {
            // For If(X() > 0, X() + 1, X() * 2) with shared point slots, the operations are 0
            // greater, 1 branch, 2 add, 3 jump, 4 multiply and 5 if. The branch then targets 4,
            // the start of the second branch, and the jump targets 5, the If itself.
            operations_[size_t(branch)].c = jump + 1;
            operations_[size_t(jump)].c = operation;
        } else {
            // The later one goes first, so that branch still names the right operation. The If
            // moves down by two, while indexes held further up the recursion lie before the branch
            // and stay valid.
            Remove(jump);
            Remove(branch);
            operation -= 2;
        }
    }
    return result;
}

// Tells whether the operations from begin up to, but not including, end can be skipped unnoticed.
// The codes listed can fail or call outside, so an If containing one computes both branches. A new
// operation that can fail must be listed here.
bool AFlatProgram::IsQuiet(int32_t begin, int32_t end) const
{
    for (int32_t i = begin; i < end; ++i) {
        switch (operations_[size_t(i)].code) {
        case kDivisorCheck:
        case kSqrt:
        case kLog:
        case kLog10:
        case kCallback:
        case kEvaluate:
            return false;
        default:
            break;
        }
    }
    return true;
}

void AFlatProgram::Remove(int32_t index)
{
    operations_.erase(operations_.begin() + index);
    // Everything behind the gap has moved down by one, so links and jump targets beyond it follow.
    // No link points at the removed operation itself, as a branch or jump is never a parent.
    for (Operation& operation : operations_) {
        if (operation.parent > index)
            --operation.parent;
        if ((operation.code == kBranch || operation.code == kJump) && operation.c > index)
            --operation.c;
    }
}

GeneralValue AFlatProgram::RunCall(const Operation& operation, AEvalContext& context)
{
    const Call& call = calls_[size_t(operation.call)];
    // Values are written before they are read: the room stays uninitialised.
    alignas(GeneralValue) unsigned char room[kMaxArguments * sizeof(GeneralValue)];
    GeneralValue* values = reinterpret_cast<GeneralValue*>(room);
    // Each argument is found in two steps: arguments_ gives the slot's index, and the slot gives
    // the value.
    for (int32_t i = 0; i < operation.count; ++i)
        new (&values[i]) GeneralValue(slots_[size_t(arguments_[size_t(operation.first + i)])].Value());
    if (call.callback == nullptr)
        return call.context->Evaluate(*call.name, AArgumentValues(values, operation.count), call.record, context);
    // What the string-map context's Evaluate does.
    GeneralValue result;
    call.callback(result, context.GetPoint(), context.GetValueSlot1(), context.GetValueSlot2(),
                  AArgumentValues(values, operation.count), static_cast<AFunctionRecord*>(call.record),
                  context.GetObjectIndex(), call.context);
    return result;
}

// Does for the flat program what the catch blocks of nested nodes do for the tree. In 1 + 2 / 0
// the check is operation 0, the division 1 and the addition 2: the failed check reports a division
// by zero, then the walk goes from 1 to its parent 2 and fills in "adding".
void AFlatProgram::Unwind(int32_t failed)
{
    int32_t at = failed;
    if (operations_[size_t(at)].code == kDivisorCheck) {
        AExpressionError::Fill(AExpressionError::kDivideByZero);
        at = operations_[size_t(at)].parent;
    }
    // The arithmetic nodes around the failure fill their messages from the inside out.
    for (; operations_[size_t(at)].parent >= 0; at = operations_[size_t(at)].parent) {
        const Operation& child = operations_[size_t(at)];
        const Operation& parent = operations_[size_t(child.parent)];
        switch (parent.code) {
        case kAdd:
            AExpressionError::Fill(AExpressionError::kArithmetic, "adding");
            break;
        case kSubtract:
            AExpressionError::Fill(AExpressionError::kArithmetic, "substructing");
            break;
        case kMultiply:
            AExpressionError::Fill(AExpressionError::kArithmetic, "multiplying");
            break;
        // When the dividend fails, slot b already holds this run's divisor, because Add places the
        // divisor's operations first.
        case kDivide: {
            // A failure in the divisor finds the divisor still 0.
            double divisor = child.isRight ? 0.0 : slots_[size_t(parent.b)].GetReal();
            if (divisor == 0.0)
                AExpressionError::Fill(AExpressionError::kDivideByZero);
            else
                AExpressionError::Fill(AExpressionError::kArithmetic, "dividing");
            break;
        }
        default:
            break;
        }
    }
}

namespace {

using Slot = AFlatProgram::Slot;

// Number 0 with the larger status, as GeneralValue::Combine.
inline Slot Combine(const Slot& left, const Slot& right)
{
    Slot value;
    value.status = left.status > right.status ? left.status : right.status;
    return value;
}

inline Slot Arithmetic(const Slot& left, const Slot& right, double number)
{
    // Status 0 means valid, so one test of the combined bits covers both operands. With statuses 0
    // and 2 the computed number is dropped and the result has number 0 and status 2.
    return (left.GetStatus() | right.GetStatus()) == 0 ? Slot(number) : Combine(left, right);
}

inline Slot Truth(const Slot& left, const Slot& right, bool holds)
{
    return (left.GetStatus() | right.GetStatus()) == 0 ? Slot(holds ? 1.0 : 0.0)
                                                       : Combine(left, right);
}

} // namespace

// Run's switch has a case for each builtin: one added to AMathFunCx needs its case there.
static_assert(AMathFunCx::kBuiltinEnd == 17);

GeneralValue AFlatProgram::Run(AEvalContext& context)
{
    // Plain pointers are enough here, since nothing is added to either vector during a run.
    Slot* s = slots_.data();
    const Operation* operations = operations_.data();
    const int32_t count = int32_t(operations_.size());
    // Declared outside the try, so that the handler still knows which operation failed.
    int32_t pc = 0;
    // Compile makes both point slots or neither, so testing one is enough.
    if (pointX_ >= 0) {
        s[pointX_].number = context.GetPoint().x;
        s[pointY_].number = context.GetPoint().y;
    }
    try {
        for (; pc < count; ++pc) {
            const Operation& o = operations[pc];
            const Slot& a = s[o.a];
            const Slot& b = s[o.b];
            Slot& r = s[o.result];
            switch (o.code) {
            case kAdd:
                r = Arithmetic(a, b, a.GetReal() + b.GetReal());
                break;
            case kSubtract:
                r = Arithmetic(a, b, a.GetReal() - b.GetReal());
                break;
            case kMultiply:
                r = Arithmetic(a, b, a.GetReal() * b.GetReal());
                break;
            case kDivisorCheck:
                if (a.IsValid() && a.GetReal() == 0.0)
                    AExpressionError::RaiseSilent();
                break;
            case kDivide:
                // The check has already stopped a valid 0. An invalid divisor may still be 0, but
                // Arithmetic then discards the quotient.
                r = Arithmetic(a, b, a.GetReal() / b.GetReal());
                break;
            case kEqual:
                r = Truth(a, b, a.GetReal() == b.GetReal());
                break;
            case kNotEqual:
                r = Truth(a, b, a.GetReal() != b.GetReal());
                break;
            case kGreater:
                r = Truth(a, b, a.GetReal() > b.GetReal());
                break;
            case kGreaterEqual:
                r = Truth(a, b, a.GetReal() >= b.GetReal());
                break;
            case kLess:
                r = Truth(a, b, a.GetReal() < b.GetReal());
                break;
            case kLessEqual:
                r = Truth(a, b, a.GetReal() <= b.GetReal());
                break;
            case kAnd:
                r = Truth(a, b, a.GetReal() != 0.0 && b.GetReal() != 0.0);
                break;
            case kOr:
                r = Truth(a, b, a.GetReal() != 0.0 || b.GetReal() != 0.0);
                break;
            case kNegate:
                // An invalid operand passes through unchanged, keeping its status.
                r = a.IsValid() ? Slot(-a.GetReal()) : a;
                break;
            case kNot:
                r = a.IsValid() ? Slot(a.GetReal() == 0.0 ? 1.0 : 0.0) : a;
                break;
            case kX:
                r = Slot(context.GetPoint().x);
                break;
            case kY:
                r = Slot(context.GetPoint().y);
                break;
            // Unlike the operators, the functions of one or two numbers below use the operand's
            // number alone and do not carry its status over.
            case kAbs:
                r = Slot(std::fabs(a.GetReal()));
                break;
            case kPower: {
                double base = a.GetReal();
                // A base of 0 gives 0 for any exponent, whereas std::pow would give 1 for exponent
                // 0 and infinity for -1.
                r = Slot(base == 0.0 ? 0.0 : std::pow(base, b.GetReal()));
                break;
            }
            case kSqrt:
                // A negative argument fails in the function itself.
                r = a.GetReal() < 0.0 ? Slot(RunCall(o, context)) : Slot(std::sqrt(a.GetReal()));
                break;
            case kExp:
                r = Slot(std::exp(a.GetReal()));
                break;
            case kLog:
                // Zero is not negative, so it stays here and gives the minus infinity of std::log.
                r = a.GetReal() < 0.0 ? Slot(RunCall(o, context)) : Slot(std::log(a.GetReal()));
                break;
            case kLog10:
                r = a.GetReal() < 0.0 ? Slot(RunCall(o, context)) : Slot(std::log10(a.GetReal()));
                break;
            case kSin:
                r = Slot(std::sin(a.GetReal()));
                break;
            case kCos:
                r = Slot(std::cos(a.GetReal()));
                break;
            case kTan:
                r = Slot(std::tan(a.GetReal()));
                break;
            case kATan:
                r = Slot(std::atan(a.GetReal()));
                break;
            case kSinH:
                r = Slot(std::sinh(a.GetReal()));
                break;
            case kCosH:
                r = Slot(std::cosh(a.GetReal()));
                break;
            case kTanH:
                r = Slot(std::tanh(a.GetReal()));
                break;
            case kIf: {
                // An unordered condition counts as 0, like one equal to 0.
                double condition = a.GetReal();
                // The test must agree with the one in kBranch: the slot of a skipped branch may
                // still hold a value from an earlier run, and only the same choice keeps it from
                // being read.
                r = condition < 0.0 || condition > 0.0 ? b : s[o.c];
                break;
            }
            case kBranch: {
                double condition = a.GetReal();
                // The loop adds one after each operation, so a target of 4 is set as 3.
                if (!(condition < 0.0 || condition > 0.0))
                    pc = o.c - 1;
                break;
            }
            case kJump:
                // The first branch is done; this passes over the second one to the If, which picks
                // the result.
                pc = o.c - 1;
                break;
            case kEvaluate:
                if (o.count == 0) {
                    // A bare name, such as a parameter.
                    const Call& call = calls_[size_t(o.call)];
                    r = Slot(call.context->Evaluate(*call.name, AArgumentValues(nullptr, 0), call.record, context));
                    break;
                }
                r = Slot(RunCall(o, context));
                break;
            case kCallback:
                r = Slot(RunCall(o, context));
                break;
            }
        }
    } catch (...) {
        // This must come before the rethrow, so that the messages are in place when a caller
        // catches the failure.
        Unwind(pc);
        throw;
    }
    // A lone constant has no operations: the loop does nothing and the value comes straight from
    // its slot.
    return s[root_].Value();
}
