// Overviews: the default drawing frames the linked area's visible part.
#pragma once

#include "ResClass.h"

class OverviewClass : public ResClass {
public:
    void DefaultNotify(ResObject* overview, int32_t code) const override;
};
