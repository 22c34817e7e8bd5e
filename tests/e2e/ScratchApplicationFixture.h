#pragma once
// The application fixture with a scratch folder of its own for the files a test saves,
// removed after the test.
#include <filesystem>
#include <stdlib.h>
#include <string>

#include "ApplicationFixture.h"

class ScratchApplicationFixture : public ApplicationFixture {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tessorand-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ApplicationFixture::SetUp();
    }
    void TearDown() override
    {
        ApplicationFixture::TearDown();
        std::filesystem::remove_all(directory);
    }

    std::string directory;
};
