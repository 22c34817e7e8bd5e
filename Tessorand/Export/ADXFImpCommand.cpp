/*
 * Imports a DXF file into one layer as a command. ChooseAndPost asks for the file and posts the
 * command. Do then turns the file into import text through ADXFReader and hands that text to the
 * layer, which parses it as objects. A file that cannot be used is refused with a message before
 * the layer is touched. The record the layer returns is what Undo and Redo work on.
 */
#include "ADXFImpCommand.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ADXFReader.h"
#include "AFile.h"
#include "ALayer.h"
#include "ALayerDocument.h"
#include "Alerts.h"
#include "APendingError.h"
#include "CommandNumbers.h"
#include "EVENT.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr char kBinaryHead[] = "AutoCAD Binary DXF";

String Quoted(const String& name)
{
    return String("\"") + name + "\"";
}

String Number(int32_t n)
{
    return String(std::to_string(n).c_str());
}

// "1520 LWPOLYLINE, 3 HATCH".
String Counts(const ADXFReader& reader)
{
    String text;
    for (const auto& [type, count] : reader.GetLeftOut()) {
        if (!text.IsEmpty())
            text += ", ";
        text += Number(count) + " " + type.c_str();
    }
    return text;
}

String StopText(const ADXFReader& reader, const String& file)
{
    return String("Reading ") + file + " stopped at line " + Number(reader.GetStopLine()) + ", which " +
           reader.GetStopReason() + ".";
}

} // namespace

ADXFImpCommand::ADXFImpCommand(int16_t number, ALayer* layer, AFile* file) : fLayer(layer), fFile(file)
{
    Setup(number, layer->GetOwner(), false, true, layer->GetOwner());
}

// The command owns both the file object it was given and the import record, so neither may be
// deleted elsewhere once the command is built.
ADXFImpCommand::~ADXFImpCommand()
{
    A_DELETE(fFile);
    A_DELETE(fRecord);
}

void ADXFImpCommand::ChooseAndPost(ALayer* layer)
{
    ALayerDocument* document = layer->GetLayerDocument();
    if (!document)
        return;
    // The file object belongs to this method until the command is built: a cancelled chooser
    // deletes it here, otherwise the command's destructor does.
    AFile* file = document->NewFile(kCmdImportDXF);
    if (!file->ChooseNameForOpen(String("Choose DXF file to import:"))) {
        A_DELETE(file);
        return;
    }
    // What the chooser covered is drawn again before the import runs.
    EVENT_Update();
    layer->PostCommand(A_NEW ADXFImpCommand(kCmdImportDXF, layer, file));
}

// Do has no return after its calls of this method and relies on the raised cancel to leave it; if
// that came back, Do would go on with an unusable file.
void ADXFImpCommand::Refuse(const String& message)
{
    ShowErrorMessage(message);
    APendingError::RaiseCancel();
}

void ADXFImpCommand::Do()
{
    const String file = Quoted(fFile->GetName());
    std::ifstream in(fFile->GetName().CStr(), std::ios::binary);
    if (!in)
        Refuse(String("The DXF file ") + file + " could not be opened: " + std::strerror(errno) + ".");
    char head[sizeof kBinaryHead - 1] = {};
    in.read(head, sizeof head);
    if (in.gcount() == std::streamsize(sizeof head) && std::memcmp(head, kBinaryHead, sizeof head) == 0)
        Refuse(file + " is a binary DXF file; only DXF files in text form can be imported.");
    // A file shorter than the 18 characters of the head leaves the stream in a failed state, in
    // which the seek would do nothing, so the state is cleared first.
    in.clear();
    in.seekg(0);

    ALayerDocument* document = fLayer->GetLayerDocument();
    const bool picture = fLayer->GetPictureTarget() != 0;
    // The fallback is in radians like the document's angle: 0.31416 times 57.29578 gives the
    // reader a step of 18 degrees.
    const double arcAngle = document ? document->GetCopyArcAngle() : 0.3141592653589793;
    ADXFReader reader(in, picture, arcAngle * kDegreesPerRadian);
    reader.Read();
    in.close();
    // Starts with a space because it is appended to a finished sentence; it stays empty when the
    // stop line is 0, meaning no unreadable line was met.
    const String stopped = reader.GetStopLine() ? String(" ") + StopText(reader, file) : String();
    // The refusals run from the broadest cause to the narrowest, and all come before
    // ImportObjects, so a refused file leaves the layer unchanged and fRecord unset by this run.
    if (!reader.HasEntitiesSection())
        Refuse(file + " has no ENTITIES section: nothing was imported." + stopped);
    if (!reader.GetIncompleteEntity().empty()) {
        const bool polyline = reader.GetIncompleteEntity() == "POLYLINE";
        Refuse(String("The ") + reader.GetIncompleteEntity().c_str() + " at line " +
               Number(reader.GetIncompleteLine()) + " of " + file + " has no " + (polyline ? "vertices" : "radius") +
               ", so nothing of the file can be imported into a picture layer.");
    }
    if (reader.GetEntityCount() == 0)
        Refuse(String("Nothing in ") + file + " can be imported" +
               (reader.GetLeftOut().empty() ? String(".") : String(": it holds ") + Counts(reader) + ".") + stopped);

    ARect bounds;
    // Must be asked before ImportObjects, which puts objects into the document; a layer without a
    // document counts as empty.
    const bool wasEmpty = document == nullptr || document->IsEmpty();
    const int32_t count = reader.GetEntityCount();
    std::istringstream text(reader.TakeText());
    fRecord = fLayer->ImportObjects(text, 0, &bounds, 0, -int64_t(count), picture ? 1 : 0);
    fLayer->CheckImportExtent(bounds, wasEmpty, String("imported"), String("Import"), String("objects"));
    if (reader.CountLeftOut() > 0)
        InfoAlert(String("Not imported from ") + file + ": " + Counts(reader) + "." + stopped);
    else if (reader.GetStopLine())
        InfoAlert(StopText(reader, file) + " What came before it was imported.");
}

void ADXFImpCommand::Undo()
{
    fLayer->UndoImport(fRecord);
}

void ADXFImpCommand::Redo()
{
    fLayer->RedoImport(fRecord);
}

bool ADXFImpCommand::CanUndo()
{
    return fRecord != nullptr;
}

String ADXFImpCommand::GetName()
{
    return String("Import DXF");
}
