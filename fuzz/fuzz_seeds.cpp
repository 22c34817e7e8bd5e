// Writes the seed corpora of the fuzzers from the project's own files: resource
// texts, the literals of the expression, number and string stream tests, and
// documents and object records written by the program's own writers.
//   fuzz_seeds SOURCE-FOLDER CORPUS-FOLDER
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AFile.h"
#include "AStream.h"
#include "Driver.h"
#include "ERR.h"
#include "FuzzRecords.h"
#include "MemoryStream.h"

namespace fs = std::filesystem;

namespace {

// Each step of main turns project files or objects built here into seed files, in corpus
// subfolders named for what is fuzzed. Text passes from Contents, through Literals or a regular
// expression where only parts are wanted, to Put, often behind a prefix byte. Object seeds come
// from MakeGraph through WriteObjectRef, once into a MemoryStream and once into a document file. A
// file that cannot be opened reads as empty and so yields no literals.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Creates the folder when needed and replaces a file of the same name, so a second run over the
// same sources renews the seeds in place.
void Put(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// The iterator gives no fixed order, so the number a seed gets can differ between machines. A
// folder that does not exist makes it throw.
std::vector<fs::path> Sources(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

// The plain double-quoted literals of a source file, simple escapes undone.
std::vector<std::string> Literals(const fs::path& file)
{
    std::vector<std::string> literals;
    std::string text = Contents(file);
    // A backslash is matched together with the character after it, so an escaped quote does not
    // end the literal. Neither branch takes a line break, so a match stays on one line.
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string raw = (*it)[1], value;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                char e = raw[++i];
                // Only n, t and 0 are translated; after another escape the character itself stays.
                // Thus \" gives a quote, while \x41 gives the three characters x41.
                value += e == 'n' ? '\n' : e == 't' ? '\t' : e == '0' ? '\0' : e;
            } else {
                value += raw[i];
            }
        }
        if (!value.empty())
            literals.push_back(value);
    }
    return literals;
}

void ResourceSeeds(const fs::path& source, const fs::path& corpus)
{
    // One count runs through both folders and both kinds of source, so no two seeds of this call
    // share a name.
    int n = 0;
    for (const char* folder : {"Resources", "tests"}) {
        for (const fs::path& file : Sources(source / folder)) {
            if (file.extension() == ".res") {
                Put(corpus, "res" + std::to_string(++n), Contents(file));
            } else if (file.extension() == ".cpp" || file.extension() == ".h") {
                std::string text = Contents(file);
                // Takes raw strings whose text starts with module, after optional white space. The
                // first closing parenthesis must be the one that ends the raw string, so a text
                // with a parenthesis of its own does not match.
                static const std::regex raw(R"re(R"\(\s*(module[^)]*?)\)")re");
                for (std::sregex_iterator it(text.begin(), text.end(), raw), end; it != end; ++it)
                    Put(corpus, "res" + std::to_string(++n), (*it)[1]);
            }
        }
    }
}

void LiteralSeeds(const fs::path& file, const fs::path& corpus, const std::string& prefix,
                  const std::string& name = "lit")
{
    int n = 0;
    for (const std::string& literal : Literals(file))
        Put(corpus, name + std::to_string(++n), prefix + literal);
}

// A node graph with every field kind, a cycle through shared references, an
// owned child, an expression and a parameter descriptor sharing it.
FuzzNode* MakeGraph()
{
    FuzzNode* root = A_NEW FuzzNode;
    FuzzNode* child = A_NEW FuzzNode;
    AExpression* expression = A_NEW AExpression(nullptr);
    expression->SetText(String("If(X > 1, Sqrt(A.P) + 2.5e-3, -Q)"));
    AParameterInfo* info = A_NEW AParameterInfo(expression);
    info->SetName(String("P"));
    info->SetKind(64);
    // Every letter in fields goes with one entry in a value list, so the two are added together.
    // The values are extremes for number text: the lowest finite double, the smallest normal one,
    // an inexact fraction, the smallest subnormal and the largest power of ten held exactly.
    for (double value : {-DBL_MAX, DBL_MIN, 0.1, 4.9e-324, 1e22})
        root->fields.push_back('d'), root->doubles.push_back(value);
    for (char field : {'l', 's', 'u', 'U', 'b', 'c', 'p', 'P', 'r', 'R'})
        root->fields.push_back(field), root->doubles.push_back(7);
    root->fields.push_back('S'), root->texts.push_back(String("Domain Outline"));
    root->fields.push_back('o'), root->nodes.push_back(child);
    root->fields.push_back('e'), root->expressions.push_back(expression);
    root->fields.push_back('i'), root->infos.push_back(info);
    // The root refers to itself here and the child refers back to it below, so a writer must
    // recognise objects it has already met or it would never finish.
    root->fields.push_back('n'), root->shared.push_back(root);
    child->fields.push_back('n'), child->shared.push_back(root);
    child->fields.push_back('x'), child->shared.push_back(expression);
    return root;
}

void ObjectSeeds(const fs::path& corpus)
{
    FuzzNode* root = MakeGraph();
    MemoryStream records;
    // The version record goes first because fuzz_stream.cpp reads it before the object.
    records.GetVersionRecord().Write(records);
    WriteObjectRef(records, root);
    Put(corpus / "stream", "graph", records.Bytes());

    Driver driver;
    // AFile writes these documents without Put, so their folder has to be made here.
    fs::create_directories(corpus / "document");
    for (bool withGraph : {false, true}) {
        AFile file;
        file.SetName((corpus / "document" / (withGraph ? "graph.tsb" : "texts.tsb")).c_str());
        // A failure in one document is recovered below, and the loop still goes on to the other.
        ERR_FRAME(frame, "FuzzSeeds") {
            if (file.OpenForWriting()) {
                AStream stream(&file, AStream::kModeWrite);
                stream.WriteLong(2);
                stream.WriteString(String("first line"));
                stream.WriteString(String("x"));
                WriteObjectRef(stream, withGraph ? root : nullptr);
                // Flushed while the file is still open, so that buffered bytes can reach it.
                stream.Flush();
                file.Close();
            }
        }
        ERR_ON_FAILURE(frame) {
            ERR_Recover(&frame);
        }
    }
    GMemory::SetDeleteSite(__FILE__, __LINE__);
    delete root;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds SOURCE-FOLDER CORPUS-FOLDER\n";
        return 2;
    }
    const fs::path source = argv[1], corpus = argv[2];
    ResourceSeeds(source, corpus / "resparser");
    // The prefix is built by count because a plain "\0" would convert to an empty string.
    LiteralSeeds(source / "tests/velantrics/AExpressionTest.cpp", corpus / "expression", std::string(1, '\0'));
    LiteralSeeds(source / "tests/velantrics/AParserTest.cpp", corpus / "expression", std::string(1, '\x0f'));
    LiteralSeeds(source / "tests/velantrics/ANumberScannerTest.cpp", corpus / "number", "");
    // Mode, text length, the text, then a few reads, a put-back, a write and a sync.
    int n = 0;
    for (const std::string& text : Literals(source / "tests/orvel/StringStreamTest.cpp")) {
        // The length must fit the single byte that fuzz_stringstream.cpp reads as the text size.
        if (text.size() >= 200)
            continue;
        ++n;
        // The first literal, if it were "ab", would give the bytes 1, 2, a, b and then the
        // operations: get, read an int, put back z, put q, GetString, read a word. The explicit
        // length 8 keeps the leading zero byte.
        Put(corpus / "stringstream", "lit" + std::to_string(n),
            std::string(1, char(n % 3)) + char(text.size()) + text + std::string("\x00\x04\x01z\x08q\x0b\x06", 8));
    }
    ObjectSeeds(corpus);
    // The readers of the product's texts: the literals of their tests, and the DXF
    // drawings of the tests' fixtures for both targets.
    LiteralSeeds(source / "tests/contours/ContourExportTest.cpp", corpus / "contourtext", "");
    LiteralSeeds(source / "tests/mesh/MeshTextTest.cpp", corpus / "meshtext", "");
    LiteralSeeds(source / "tests/pictures/PictTextFormTest.cpp", corpus / "picturetext", "");
    LiteralSeeds(source / "tests/export/ADXFReaderTest.cpp", corpus / "dxf", std::string(1, '\x25'));
    LiteralSeeds(source / "tests/export/ParseExportTemplateTest.cpp", corpus / "template", "");
    // The stems run and default keep these seeds from overwriting the lit ones in the same folder.
    LiteralSeeds(source / "tests/export/AExportRunTest.cpp", corpus / "template", "", "run");
    LiteralSeeds(source / "Tessorand/Document/DefaultExportTemplates.cpp", corpus / "template", "", "default");
    // The sample documents, which hold every layer kind between them.
    for (const fs::path& file : Sources(source / "examples"))
        if (file.extension() == ".tsb")
            Put(corpus / "tsbdocument", file.filename().string(), Contents(file));
    n = 0;
    for (const fs::path& file : Sources(source / "tests/export/fixtures")) {
        // Drawings of up to 8192 bytes are kept, and n counts only those.
        if (file.extension() != ".dxf" || fs::file_size(file) > 8192)
            continue;
        ++n;
        // Each drawing gives two seeds that differ only in their first byte.
        Put(corpus / "dxf", "picture" + std::to_string(n), std::string(1, '\x25') + Contents(file));
        Put(corpus / "dxf", "contour" + std::to_string(n), std::string(1, '\x24') + Contents(file));
    }
    return 0;
}
