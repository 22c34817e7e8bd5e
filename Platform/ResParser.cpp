// Resource file reader: line by line, blocks closed by "end".
#include "ResParser.h"

#include "ResLibrary.h"
#include "ResModule.h"
#include "ResObject.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Turns resource text into module definitions. Reader cuts the whole text into numbered lines of
// tokens first; Parser then walks them once, with one nested call for each block, and defines each
// finished object in its module. Menubar references wait until the text has been read, so a window
// may name a menubar that comes later. An error is thrown as a Failure and becomes a message with
// file and line in Parse.
constexpr int kMaxDepth = 64;

// The quoted mark keeps a text apart from a bare word: a quoted end does not close a block, and a
// quoted 12 is not a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// The number counts from 1 in the file, including lines that are skipped.
struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Thrown by value and caught in Parse, so the reading code needs no error returns.
struct Failure {
    int line;
    std::string what;
};

[[noreturn]] void Fail(int line, std::string what)
{
    throw Failure{line, std::move(what)};
}

// Splits one line at blanks. A carriage return counts as a blank, so files with either line ending
// read alike.
std::vector<Token> Tokenize(const std::string& line, int number)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A comment starts only where a token could start: a#b stays one word, while a #b ends
            // after a.
            break;
        } else if (c == '"') {
            // Inside quotes, blanks and # are ordinary text. An empty pair of quotes still gives a
            // token, with empty text.
            Token token{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash at the end of the line leaves the text open and is reported as
                    // unterminated.
                    if (i == line.size())
                        break;
                    char e = line[i++];
                    switch (e) {
                    case 'n':
                        token.text += '\n';
                        break;
                    case 't':
                        token.text += '\t';
                        break;
                    case '"':
                        token.text += '"';
                        break;
                    case '\\':
                        token.text += '\\';
                        break;
                    default:
                        Fail(number, std::string("unknown escape \\") + e);
                    }
                } else {
                    token.text += d;
                }
            }
            if (!closed)
                Fail(number, "unterminated text");
            tokens.push_back(std::move(token));
        } else {
            size_t start = i;
            // A quote ends a bare word, so ab"cd" gives two tokens, ab and the quoted cd.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
                ++i;
            tokens.push_back({line.substr(start, i - start), false});
        }
    }
    return tokens;
}

// Holds the tokenized lines and a position in them. The lines do not change after construction, so
// references returned by Next stay valid while nested blocks read on.
class Reader {
public:
    explicit Reader(const std::string& text)
    {
        size_t start = 0;
        int number = 0;
        // The equal case covers empty text and text ending in a newline, where the last line is
        // empty and start equals the size.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            ++number;
            // Searching this line alone keeps reading linear in the size of the text.
            if (std::memchr(text.data() + start, '\0', end - start))
                Fail(number, "NUL character");
            Line line{number, Tokenize(text.substr(start, end - start), number)};
            // Blank and comment lines are dropped after being counted, so a stored line has at
            // least one token and tokens[0] may be read untested.
            if (!line.tokens.empty())
                lines_.push_back(std::move(line));
            if (end == text.size())
                break;
            start = end + 1;
        }
    }

    bool AtEnd() const { return next_ >= lines_.size(); }
    // Needs a line to be left; callers ask AtEnd first.
    const Line& Next() { return lines_[next_++]; }
    int LastLine() const { return lines_.empty() ? 1 : lines_.back().number; }

private:
    std::vector<Line> lines_;
    size_t next_ = 0;
};

// Reads the token at index as a whole number between low and high, both included. A missing,
// quoted or malformed token fails with the line's number.
long Number(const Line& line, size_t index, long low, long high, int base = 10)
{
    if (index >= line.tokens.size())
        Fail(line.number, "a number is missing");
    const std::string& text = line.tokens[index].text;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        first += 2;
    long long value = 0;
    // The number must use up the token: 12a stops at the a and fails, as does +5, since from_chars
    // takes no plus sign. A value too large for long long sets the error and is also reported as
    // not a number.
    auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || end != last || text.empty() || line.tokens[index].quoted)
        Fail(line.number, "\"" + text + "\" is not a number");
    if (value < low || value > high)
        Fail(line.number, text + " is out of range");
    return static_cast<long>(value);
}

// Checks the range before narrowing, so 40000 fails instead of wrapping to a negative number.
int16_t Short(const Line& line, size_t index)
{
    return static_cast<int16_t>(
        Number(line, index, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The limits count the keyword, the message does not. A pen line allows 3 to 4 tokens, so one with
// 2 tokens reports that pen takes 2 to 3 values.
void Arity(const Line& line, size_t low, size_t high)
{
    if (line.tokens.size() < low || line.tokens.size() > high)
        Fail(line.number, "\"" + line.tokens[0].text + "\" takes " + std::to_string(low - 1) +
                              (high > low ? " to " + std::to_string(high - 1) : std::string()) + " values");
}

// The word must stand alone and unquoted; end followed by anything else is read as an ordinary
// line.
bool IsEnd(const Line& line)
{
    return line.tokens.size() == 1 && !line.tokens[0].quoted && line.tokens[0].text == "end";
}

// Run must come first and ResolveBars after it, both on the same parser, since the first collects
// the menubar references that the second fills in. The library is borrowed and must outlive the
// parser.
class Parser {
public:
    Parser(const std::string& text, ResLibrary& library) : reader_(text), library_(library) {}

    // At the top level only module blocks are accepted. A null from AddModule means this library
    // has the name already; other libraries are not asked.
    void Run()
    {
        while (!reader_.AtEnd()) {
            const Line& line = reader_.Next();
            if (line.tokens[0].text != "module")
                Fail(line.number, "expected \"module\", found \"" + line.tokens[0].text + "\"");
            Arity(line, 2, 2);
            ResModule* module = library_.AddModule(line.tokens[1].text);
            if (!module)
                Fail(line.number, "module " + line.tokens[1].text + " is defined twice");
            Module(*module, line.number);
        }
    }

private:
    // Takes the next line of an open block. The opening line's number is passed in so that a
    // missing end can be traced to the block it belongs to.
    const Line& NextIn(int opened)
    {
        if (reader_.AtEnd())
            Fail(reader_.LastLine(), "the block opened on line " + std::to_string(opened) + " has no \"end\"");
        return reader_.Next();
    }

    // The name is copied first because the object is moved away before the message may need it.
    void Define(ResModule& module, std::unique_ptr<ResObject> object, int line)
    {
        std::string name = object->name;
        if (!module.Define(std::move(object)))
            Fail(line, name + " is defined twice in module " + module.Name());
    }

    // Reads the definitions up to the module's end. The kinds share one set of names, so a pen and
    // a window of the same name in one module count as a duplicate.
    void Module(ResModule& module, int opened)
    {
        for (;;) {
            const Line& line = NextIn(opened);
            if (IsEnd(line))
                return;
            const std::string& keyword = line.tokens[0].text;
            if (keyword == "window") {
                Arity(line, 2, 2);
                auto window = std::make_unique<ResObject>(ResKind::Window, "Window", line.tokens[1].text);
                // The state must exist before the window is defined, as ResolveBars later stores
                // the menubar in it.
                window->window = std::make_unique<WindowState>();
                Body(*window, module, line.number, 1);
                Define(module, std::move(window), line.number);
            } else if (keyword == "menubar") {
                Arity(line, 2, 2);
                auto bar = std::make_unique<ResObject>(ResKind::MenuBar, "MenuBar", line.tokens[1].text);
                Bar(*bar, line.number);
                Define(module, std::move(bar), line.number);
            } else if (keyword == "popup") {
                Arity(line, 2, 2);
                auto menu = std::make_unique<ResObject>(ResKind::Menu, "Menu", line.tokens[1].text);
                Entries(*menu, line.number, 1);
                Define(module, std::move(menu), line.number);
            } else if (keyword == "strlist") {
                Arity(line, 2, 2);
                auto list = std::make_unique<ResObject>(ResKind::StringList, "StringList", line.tokens[1].text);
                for (;;) {
                    const Line& entry = NextIn(line.number);
                    if (IsEnd(entry))
                        break;
                    // A bare word fails here, while a quoted end is kept as text, because IsEnd
                    // accepts only the unquoted word.
                    if (entry.tokens.size() != 1 || !entry.tokens[0].quoted)
                        Fail(entry.number, "a string list holds one quoted text per line");
                    list->strings.push_back(entry.tokens[0].text);
                }
                Define(module, std::move(list), line.number);
            } else {
                // A keyword not matched above may still be a one-line resource; Simple fails if it
                // is not.
                Define(module, Simple(line), line.number);
            }
        }
    }

    // Reads a resource that fits on one line. The table gives each keyword its kind, its class and
    // its token limits, which count the keyword and the name as well.
    std::unique_ptr<ResObject> Simple(const Line& line)
    {
        const std::string& keyword = line.tokens[0].text;
        struct Kind {
            const char* keyword;
            ResKind kind;
            const char* className;
            size_t low, high;
        } static const kinds[] = {
            {"string", ResKind::String, "String", 3, 3}, {"color", ResKind::Color, "Color", 5, 5},
            {"pen", ResKind::Pen, "Pen", 3, 4},          {"pattern", ResKind::Pattern, "Pattern", 3, 3},
            {"font", ResKind::Font, "Font", 4, 5},       {"cursor", ResKind::Cursor, "Cursor", 3, 3},
            {"icon", ResKind::Icon, "Icon", 4, 5},
        };
        for (const Kind& kind : kinds) {
            if (keyword != kind.keyword)
                continue;
            Arity(line, kind.low, kind.high);
            auto object = std::make_unique<ResObject>(kind.kind, kind.className, line.tokens[1].text);
            switch (kind.kind) {
            case ResKind::String:
                object->label = line.tokens[2].text;
                break;
            case ResKind::Color:
                // Tokens 2 to 4 are the three channels, stored in the order of the file, each from
                // 0 to 65535.
                for (size_t i = 2; i < 5; ++i)
                    object->numbers.push_back(static_cast<int32_t>(Number(line, i, 0, 65535)));
                break;
            case ResKind::Pen:
                object->numbers.push_back(static_cast<int32_t>(Number(line, 2, 0, 255)));
                if (line.tokens.size() > 3)
                    object->text = line.tokens[3].text;
                break;
            case ResKind::Pattern: {
                std::string bits = line.tokens[2].text;
                // The prefix is removed by hand because from_chars does not accept 0x.
                if (bits.size() > 2 && bits[0] == '0' && (bits[1] == 'x' || bits[1] == 'X'))
                    bits.erase(0, 2);
                unsigned long long pattern = 0;
                auto [end, error] = std::from_chars(bits.data(), bits.data() + bits.size(), pattern, 16);
                // The digits are limited to 16, as many as 64 bits hold. Leading zeros count, so
                // 17 digits fail even when the value would fit.
                if (bits.empty() || bits.size() > 16 || error != std::errc() || end != bits.data() + bits.size())
                    Fail(line.number, "a pattern is 1 to 16 hex digits");
                // The list holds 32-bit numbers, so the pattern is stored as two, high half first:
                // 0x100000002 gives 1 and 2.
                object->numbers.push_back(static_cast<int32_t>(static_cast<uint32_t>(pattern >> 32)));
                object->numbers.push_back(static_cast<int32_t>(static_cast<uint32_t>(pattern)));
                break;
            }
            case ResKind::Font:
                object->label = line.tokens[2].text;
                object->numbers.push_back(static_cast<int32_t>(Number(line, 3, 1, 999)));
                if (line.tokens.size() > 4)
                    object->text = line.tokens[4].text;
                break;
            case ResKind::Cursor:
                object->numbers.push_back(static_cast<int32_t>(Number(line, 2, 0, 32767)));
                break;
            case ResKind::Icon:
                // The upper limit fits into int16_t, so the cast loses nothing.
                object->box.w = static_cast<int16_t>(Number(line, 2, 0, 4096));
                object->box.h = static_cast<int16_t>(Number(line, 3, 0, 4096));
                object->resBox = object->box;
                if (line.tokens.size() > 4)
                    object->text = line.tokens[4].text;
                break;
            default:
                break;
            }
            return object;
        }
        // Fail does not return, so no value is needed after it. An unknown keyword inside a module
        // ends here.
        Fail(line.number, "unknown resource kind \"" + keyword + "\"");
    }

    // The lines of a window or an object, up to its "end".
    void Body(ResObject& object, ResModule& module, int opened, int depth)
    {
        // A window's body is depth 1, so 63 nested objects fit and the 64th fails. The limit keeps
        // a file from using up the stack through recursion.
        if (depth > kMaxDepth)
            Fail(opened, "objects nest too deeply");
        for (;;) {
            const Line& line = NextIn(opened);
            if (IsEnd(line))
                return;
            const std::string& keyword = line.tokens[0].text;
            if (keyword == "box") {
                Arity(line, 5, 5);
                object.box = {Short(line, 1), Short(line, 2), Short(line, 3), Short(line, 4)};
                // A size of 0 is accepted; the position may be negative.
                if (object.box.w < 0 || object.box.h < 0)
                    Fail(line.number, "a box has no negative size");
                // Both boxes start equal, and the second keeps the size as read when the first
                // changes.
                object.resBox = object.box;
            } else if (keyword == "label") {
                Arity(line, 2, 2);
                object.label = line.tokens[1].text;
            } else if (keyword == "text") {
                Arity(line, 2, 2);
                object.text = line.tokens[1].text;
            } else if (keyword == "value") {
                Arity(line, 2, 2);
                // The range covers all of int32_t, so the cast keeps the value.
                object.value = static_cast<int32_t>(
                    Number(line, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            } else if (keyword == "font") {
                Arity(line, 2, 2);
                object.font = line.tokens[1].text;
            } else if (keyword == "modal" || keyword == "disabled" || keyword == "hidden") {
                Arity(line, 1, 1);
                if (keyword == "modal" && object.kind != ResKind::Window)
                    Fail(line.number, "only a window is modal");
                // Flags are added to those already set, so a window can be modal and hidden at
                // once, and the order of the lines does not matter.
                object.flags |=
                    keyword == "modal" ? RES_FLAG_MODAL : (keyword == "disabled" ? RES_FLAG_DISABLED : RES_FLAG_HIDDEN);
            } else if (keyword == "menubar") {
                Arity(line, 2, 2);
                if (object.kind != ResKind::Window)
                    Fail(line.number, "only a window has a menubar");
                // Only the reference is noted, as the menubar may be defined further down. The
                // window's address stays good because the object is on the heap and only its
                // owning pointer moves into the module.
                pendingBars_.push_back({&object, line.tokens[1].text, line.number, &module});
            } else if (keyword == "prop") {
                Arity(line, 3, 3);
                // A repeated key overwrites the earlier value.
                object.props[line.tokens[1].text] = line.tokens[2].text;
            } else if (keyword == "object") {
                Arity(line, 2, 3);
                // The first word is the class and the optional second one the name. The class is
                // not checked here; ResClass::Of gives an unknown one the plain behaviour.
                auto child = std::make_unique<ResObject>(ResKind::Widget, line.tokens[1].text,
                                                         line.tokens.size() > 2 ? line.tokens[2].text : std::string());
                // The child reads up to its own end before the parent goes on. If that fails, the
                // exception frees the unfinished objects on its way out.
                Body(*child, module, line.number, depth + 1);
                object.AddChild(std::move(child));
            } else {
                // An object without a name is reported by its class.
                Fail(line.number,
                     "unknown line \"" + keyword + "\" in " + (object.name.empty() ? object.className : object.name));
            }
        }
    }

    // Reads the menus of a bar. They become its children, unlike submenus, which belong to a menu
    // item.
    void Bar(ResObject& bar, int opened)
    {
        for (;;) {
            const Line& line = NextIn(opened);
            if (IsEnd(line))
                return;
            if (line.tokens[0].text != "menu")
                Fail(line.number, "a menubar holds menus");
            Arity(line, 3, 3);
            auto menu = std::make_unique<ResObject>(ResKind::Menu, "Menu", std::string());
            // The menu itself gets no name; its id and label identify it.
            menu->id = Short(line, 1);
            menu->label = line.tokens[2].text;
            Entries(*menu, line.number, 1);
            bar.AddChild(std::move(menu));
        }
    }

    // Reads the words after id and label, in free order. A later word does not undo an earlier
    // one.
    void Options(MenuItem& item, const Line& line, size_t from)
    {
        for (size_t i = from; i < line.tokens.size(); ++i) {
            // The option data takes the next token as its number and skips it, so data 7 checked
            // sets both. Without a token after it, data falls through to the unknown option
            // failure.
            const std::string& option = line.tokens[i].text;
            if (option == "disabled")
                item.enabled = false;
            else if (option == "hidden")
                item.visible = false;
            else if (option == "checked")
                item.checked = true;
            else if (option == "inactive")
                item.active = false;
            else if (option == "data" && i + 1 < line.tokens.size())
                item.clientData = static_cast<intptr_t>(
                    Number(line, ++i, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            else
                Fail(line.number, "unknown item option \"" + option + "\"");
        }
    }

    // Reads items up to the menu's end, calling itself for each submenu. A top menu is depth 1, so
    // 63 levels of submenus fit below it.
    void Entries(ResObject& menu, int opened, int depth)
    {
        if (depth > kMaxDepth)
            Fail(opened, "menus nest too deeply");
        for (;;) {
            const Line& line = NextIn(opened);
            if (IsEnd(line))
                return;
            const std::string& keyword = line.tokens[0].text;
            MenuItem item;
            if (keyword == "separator") {
                Arity(line, 1, 1);
                item.separator = true;
            } else if (keyword == "item" || keyword == "submenu") {
                // Only the lower limit is checked here, since the number of options varies and
                // Options refuses words it does not know.
                if (line.tokens.size() < 3)
                    Fail(line.number, "an item has an id and a label");
                item.id = Short(line, 1);
                item.label = line.tokens[2].text;
                Options(item, line, 3);
                if (keyword == "submenu") {
                    item.submenu = std::make_unique<ResObject>(ResKind::Menu, "Menu", std::string());
                    // The submenu repeats its item's id and label, so it can be identified without
                    // the item.
                    item.submenu->id = item.id;
                    item.submenu->label = item.label;
                    // The link is set by hand because AddChild would put the submenu among the
                    // children as well.
                    item.submenu->parent = &menu;
                    Entries(*item.submenu, line.number, depth + 1);
                }
            } else {
                Fail(line.number, "unknown menu entry \"" + keyword + "\"");
            }
            // The item is moved in after its submenu is complete. The submenu keeps its address,
            // so parent links inside it stay valid.
            menu.items.push_back(std::move(item));
        }
    }

public:
    // Gives each window that named a menubar its copy. It runs after the whole text has been read
    // and looks only in the window's own module.
    void ResolveBars()
    {
        for (const PendingBar& pending : pendingBars_) {
            const ResObject* bar = pending.module->Definition(pending.bar);
            // The name may belong to something else, such as a popup, which is refused like a
            // missing one.
            if (!bar || bar->kind != ResKind::MenuBar)
                Fail(pending.line, "menubar " + pending.bar + " is not defined in module " + pending.module->Name());
            // A clone for each window lets two windows name the same menubar without sharing its
            // item states.
            pending.window->window->menuBar = bar->Clone();
            pending.window->window->menuBar->parent = pending.window;
        }
    }

private:
    // A menubar line that waits for ResolveBars. The line number is kept for the message, and the
    // pointers stay valid because the library owns the modules and these own the windows.
    struct PendingBar {
        ResObject* window;
        std::string bar;
        int line;
        ResModule* module;
    };

    Reader reader_;
    ResLibrary& library_;
    std::vector<PendingBar> pendingBars_;
};

} // namespace

// On success the error text is left as it was. On failure the library may hold the modules read so
// far, so the caller must drop it, as RLIB_LoadLibFile does. Exceptions other than Failure pass
// through.
bool ResParser::Parse(const std::string& text, const std::string& fileName, ResLibrary& library, std::string& error)
{
    try {
        // The constructor already tokenizes and may throw, so it has to be inside the try.
        Parser parser(text, library);
        parser.Run();
        parser.ResolveBars();
        return true;
    } catch (const Failure& failure) {
        error = fileName + ":" + std::to_string(failure.line) + ": " + failure.what;
        return false;
    }
}
