// A headless driver over a resource library given as text, for the widget
// and drawing tests.
#pragma once

#include "Driver.h"
#include "RLIB.h"
#include "ResourceText.h"
#include "WIN.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

class WidgetFixture : public ::testing::Test {
protected:
    void Load(const std::string& text) { ASSERT_EQ(LoadResourceText("Widgets", text), 1) << RLIB_GetLastError(); }
    // Loads, initialises and shows the window, and lets the first update run.
    RES_Obj Open(const std::string& module, const std::string& window)
    {
        RES_Obj w = WIN_Load(module, window);
        WIN_Init(w);
        WIN_Show(w);
        driver->RunUntilIdle();
        return w;
    }
    void TearDown() override
    {
        driver.reset();
        VGM_LibExit();
    }

    std::unique_ptr<Driver> driver = std::make_unique<Driver>();
};
