/*
 * Keeps one shared set of factories, created on first use.
 */
#include "AToolCommandFactories.h"

AToolCommandFactories& AToolCommandFactories::Installed()
{
    static AToolCommandFactories factories;
    return factories;
}
