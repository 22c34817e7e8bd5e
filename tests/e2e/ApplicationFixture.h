#pragma once
// A fixture that runs the real application on the real resource file under the headless
// driver: each test queues its steps with Then and starts the program with Run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ACommandMessage.h"
#include "AMeshDocument.h"
#include "APendingError.h"
#include "ARGS.h"
#include "ATessorandApplication.h"
#include "AWindow.h"
#include "Driver.h"
#include "RLIB.h"

class ApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = new ATessorandApplication();
        application->SetUp();
        ASSERT_TRUE(RLIB_HasModule("TessorandMod")) << RLIB_GetLastError();
        APendingError::Clear();
    }
    void TearDown() override
    {
        DropPostedCommands();
        application->CloseAll();
        DropPostedCommands();
        delete application;
        APendingError::Clear();
        AApplication::SetCurrent(nullptr);
        RLIB_UnloadAll();
    }
    // What one run left in the ring must not end the next one.
    void DropPostedCommands()
    {
        while (application->PendingCommands() > 0)
            if (ACommandMessage* message = application->PopPostedCommand(); message && message->AutoDelete())
                A_DELETE(message);
    }
    // Runs the program with the arguments until its input runs out.
    void Run(std::vector<std::string> arguments = {})
    {
        DropPostedCommands();
        arguments.insert(arguments.begin(), "Tessorand");
        std::vector<char*> vector;
        for (std::string& a : arguments)
            vector.push_back(a.data());
        vector.push_back(nullptr);
        ARGS_Init(static_cast<int32_t>(arguments.size()), vector.data());
        application->Run();
    }
    // Queues a step for when the program waits for input.
    void Then(std::function<void()> step) { driver.WhenWaiting(std::move(step)); }
    AMeshDocument* Front()
    {
        AWindow* window = application->GetActiveWindow();
        return window ? dynamic_cast<AMeshDocument*>(window->GetOwner()) : nullptr;
    }

    Driver driver;
    ATessorandApplication* application = nullptr;
};
