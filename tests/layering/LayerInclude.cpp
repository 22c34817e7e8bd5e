// Must not compile: the expression language sees nothing of the layers above it.
#include "ALayer.h"
