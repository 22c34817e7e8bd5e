/*
 * Gives documents their title, their tie to an application and their closing notice; most other
 * operations are empty hooks.
 */
#include "ADocument.h"

#include "AApplication.h"

namespace {
int16_t gUntitledCount = 0;
}  // namespace

ADocument::~ADocument()
{
    if (application)
        application->RemoveDocument(this);
}

void ADocument::SetApplication(AApplication* app)
{
    application = app;
    if (app)
        app->AddDocument(this);
}

bool ADocument::UsesFile(AFile*)
{
    return false;
}

void ADocument::MakeWindows(bool) {}

void ADocument::ShowWindowsUnless(bool flag)
{
    if (!flag)
        ShowWindows();
}

void ADocument::ShowFirstWindow() {}

void ADocument::Open(int32_t) {}

void ADocument::OpenAsCopy(AFile*) {}

void ADocument::ShowWindows() {}

void ADocument::MakeUntitledTitle(String* text)
{
    *text = "untitled";
    // The first document is plain "untitled", the next "untitled1".
    if (gUntitledCount > 0) {
        char digits[8];
        int n = 0;
        // Digits are produced lowest first, so 12 is held as 2, 1 and then appended backwards.
        for (int16_t v = gUntitledCount; v > 0 && n < 7; v /= 10)
            digits[n++] = static_cast<char>('0' + v % 10);
        while (n > 0)
            *text += digits[--n];
    }
    ++gUntitledCount;
}

void ADocument::Close(AWindow*, int32_t)
{
    // Closing only announces aspect 11 with the document as value; it deletes nothing.
    Changed(11, reinterpret_cast<intptr_t>(this));
}

void ADocument::CloseAndDelete(AWindow* window, int32_t how)
{
    Close(window, how);
    ADocument* self = this;
    // The object is gone after this, so callers must not touch it again.
    A_DELETE(self);
}

String ADocument::GetTitle()
{
    return title;
}

void ADocument::SetTitle(const String& text)
{
    title = text;
}
