#pragma once

#include <cstdint>

#include "AObject.h"
#include "AOverrideProvider.h"
#include "APoint.h"
#include "GeneralValue.h"

class AContour;
class AExpression;
class ALayer;

// What one computation of an expression is for: the point, the object, the
// override table, whether failures are absorbed, and words that functions and
// value providers pass along. A plain record; it owns nothing.
class AEvalContext : public AObject {
public:
    // The error-tolerant flag is left as it is: every user sets it or copies a
    // whole context.
    AEvalContext();
    AEvalContext(double x, double y, const GeneralValue& input1, const GeneralValue& input2, int32_t errorTolerant);
    AEvalContext(const AEvalContext& other) = default;
    AEvalContext& operator=(const AEvalContext& other) = default;
    ~AEvalContext() override;

    void SetPoint(const APoint& point) { point_ = point; }
    const APoint& GetPoint() const { return point_; }
    void SetValueSlot1(const GeneralValue& value) { input1_ = value; }
    void SetValueSlot2(const GeneralValue& value) { input2_ = value; }
    const GeneralValue& GetValueSlot1() const { return input1_; }
    const GeneralValue& GetValueSlot2() const { return input2_; }
    void SetErrorTolerant(int32_t tolerant) { errorTolerant_ = tolerant; }
    int32_t IsErrorTolerant() const { return errorTolerant_; }
    void SetOverrideValues(AOverrideProvider* provider) { overrides_ = provider; }
    AOverrideProvider* GetOverrideValues() const { return overrides_; }
    // What the object key names, set with it: a function of one kind of
    // object refuses a key of another.
    enum ObjectKind : int32_t { kNoObject = 0, kNodeObject, kElementObject, kBlockObject, kContourObject };
    // The object key is pointer-sized: for nodes, elements and contours it is
    // the object's address.
    void SetObjectIndex(intptr_t key, ObjectKind kind = kNoObject)
    {
        objectKey_ = key;
        objectKind_ = kind;
    }
    intptr_t GetObjectIndex() const { return objectKey_; }
    ObjectKind GetObjectKind() const { return objectKind_; }
    void SetEvaluationMode(int32_t mode) { mode_ = mode; }
    int32_t GetEvaluationMode() const { return mode_; }
    void SetLayer(ALayer* layer) { layer_ = layer; }
    ALayer* GetLayer() const { return layer_; }
    void SetParameterKey(AExpression* key) { parameterKey_ = key; }
    AExpression* GetParameterKey() const { return parameterKey_; }
    void SetCurrentContourLayer(ALayer* layer) { contourLayer_ = layer; }
    ALayer* GetCurrentContourLayer() const { return contourLayer_; }
    void SetCurrentContour(AContour* contour) { contour_ = contour; }
    AContour* GetCurrentContour() const { return contour_; }

    // True when the override provider holds a value for the expression at the
    // object key.
    bool HasOverride(AExpression* expression) const
    {
        return overrides_ != nullptr && !overrides_->IsNotOverridden(expression, objectKey_);
    }
    // The provider's value; only after HasOverride answered true.
    GeneralValue GetOverrideValue(AExpression* expression);

private:
    APoint point_;
    GeneralValue input1_;
    GeneralValue input2_;
    int32_t errorTolerant_;
    AOverrideProvider* overrides_ = nullptr;
    intptr_t objectKey_ = -1;
    ObjectKind objectKind_ = kNoObject;
    int32_t mode_ = -1;
    ALayer* layer_ = nullptr;
    AExpression* parameterKey_ = nullptr;
    ALayer* contourLayer_ = nullptr;
    AContour* contour_ = nullptr;
};
