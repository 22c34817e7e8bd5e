// Must not compile: the foundation sees nothing of the framework above it.
#include "AFile.h"
