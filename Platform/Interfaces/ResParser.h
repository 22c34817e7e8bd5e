// Reads the text of a resource file into the modules of a library.
//
// The file is a sequence of lines; "#" starts a comment outside a quoted
// text; a text is written in double quotes with the escapes \" \\ \n \t.
// Blocks end with a line "end".
//
//   module NAME
//     window NAME                      a window or dialog (class Window)
//       box X Y W H | label TEXT | font NAME | modal | disabled | hidden
//       menubar NAME                   the menubar of this module it shows
//       prop KEY VALUE                 a property for the widget kinds
//       object CLASS [NAME]            a child object, with the same lines
//       end
//     end
//     menubar NAME
//       menu ID TEXT                   a menu of the bar and its entries
//         item ID TEXT [disabled] [hidden] [checked] [inactive] [data N]
//         separator
//         submenu ID TEXT [options]    an item with a submenu, up to its end
//       end
//     end
//     popup NAME                        a menu of its own, with entries as above
//     strlist NAME                      one text per line, up to its end
//     string NAME TEXT
//     color NAME RED GREEN BLUE         16-bit components
//     pen NAME WIDTH [STYLE]
//     pattern NAME BITS                 64 bits of an 8 x 8 pattern, in hex
//     font NAME FAMILY SIZE [STYLE]
//     cursor NAME NUMBER
//     icon NAME WIDTH HEIGHT [BITS]
//   end
#pragma once

#include <string>

class ResLibrary;

class ResParser {
public:
    // Parses text into library; false with error set to "file:line: what".
    static bool Parse(const std::string& text, const std::string& fileName, ResLibrary& library, std::string& error);
};
