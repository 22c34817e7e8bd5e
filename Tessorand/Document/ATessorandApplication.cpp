/*
 * Sets up the program's shared tables and hooks, and creates its documents and files. The
 * constructor registers layer kinds and tools, builds the export templates and installs the
 * dialogs that other classes reach through hooks. The destructor takes the hooks out again and
 * empties the templates. In between, CreateDocument and NewFile supply the mesh document and file
 * types.
 */
#include "ATessorandApplication.h"

#include "AContourBlockTotals.h"
#include "ABlockValuesDialog.h"
#include "AContourValuesDialog.h"
#include "ADialogBox.h"
#include "AExprDialogLauncher.h"
#include "AGraphicContourFamily.h"
#include "AGraphicGrid.h"
#include "AGridLayer.h"
#include "AMeshDocument.h"
#include "AMeshItemInfoDialog.h"
#include "AMeshLayer.h"
#include "ATessorandFile.h"
#include "DefaultExportTemplates.h"
#include "DefaultLayerKinds.h"
#include "EditingTools.h"
#include "RES.h"

ATessorandApplication::ATessorandApplication()
{
    // The stored classes register from their own sources; naming one here links it.
    (void)&AMeshDocument::CreateForStream;
    RegisterDefaultLayerKinds();
    RegisterEditingTools();
    // Must come before the two SetDefaultExportTemplate calls, which would otherwise be given
    // empty strings.
    BuildDefaultExportTemplates();
    AExpressionEditorLauncher::Install(&exprLauncher_);
    // The node text has to come first: it opens the file section that the element text ends.
    AMeshLayer::SetDefaultExportTemplate(MeshNodesTemplateText + MeshElementsTemplateText);
    AGridLayer::SetDefaultExportTemplate(GridTemplateText);
    AMeshItemInfoDialog::Install();
    AContourBlockTotals::Install();
    AContourValuesDialog::Install();
    ABlockValuesDialog::Install();
}

ATessorandApplication::~ATessorandApplication()
{
    // The launcher is a member of this object, so its pointer must not outlive it; one installed
    // later by someone else is left in place.
    if (AExpressionEditorLauncher::Installed() == &exprLauncher_)
        AExpressionEditorLauncher::Install(nullptr);
    AGraphicMesh::SetInfoDialogRunner(nullptr);
    AContourBlockTotals::Uninstall();
    AGraphicContourFamily::SetValuesDialogMaker(nullptr);
    AGraphicGrid::SetInfoDialogMaker(nullptr);
    ReleaseDefaultExportTemplates();
}

void ATessorandApplication::SetUp()
{
    LoadResources(String("Tessorand"), String("Tessornd.dat"));
}

void ATessorandApplication::Update(int32_t aspect, AObject* sender, intptr_t)
{
    // The sender travels as an integer, so whoever receives the change has to cast it back to
    // AObject*.
    Changed(aspect, reinterpret_cast<intptr_t>(sender));
}

void ATessorandApplication::DoCommand(int16_t number)
{
    AApplication::DoCommand(number);
}

void ATessorandApplication::ShowAbout()
{
    RES_LoadInit("DialogMod", "iDerurIdad");
    auto* dialog = A_NEW ADialogBox(nullptr, 0, String("DialogMod"), String("dAboutDBox"));
    dialog->Open();
    dialog->RunModal();
    dialog->Close(false);
}

ADocument* ATessorandApplication::CreateDocument(int16_t, AFile* file)
{
    auto* document = A_NEW AMeshDocument();
    // Construction alone is not enough: the document is tied to this application and its file
    // before it is returned.
    document->InitializeDocument(this, file);
    return document;
}

AFile* ATessorandApplication::NewFile(int16_t)
{
    return A_NEW ATessorandFile(ATessorandFile::kDocument);
}
