#pragma once

#include <cstdint>

#include "AApplication.h"
#include "AExprDialogLauncher.h"

// The product's application: loads the product's resource library, shows its About
// box, makes mesh documents and the product's file objects.
class ATessorandApplication : public AApplication {
public:
    // Makes every stored class and layer kind of the program part of it.
    ATessorandApplication();
    ~ATessorandApplication() override;

    void Update(int32_t aspect, AObject* sender, intptr_t value) override;
    void DoCommand(int16_t number) override;
    void ShowAbout() override;
    ADocument* CreateDocument(int16_t kind, AFile* file) override;
    AFile* NewFile(int16_t id) override;

    // Loads "Tessornd.dat" as the library "Tessorand"; main calls it once.
    virtual void SetUp();

private:
    AExprDialogLauncher exprLauncher_;
};
