// cJSONScript: runs a small script written as a JSON array and returns the
// text it puts out. Texts are put out as written, null as "null", objects are
// commands (key: the command, compared without regard to case; value: its
// arguments) and arrays are evaluated element by element:
//
//   "alert"  {message, title}            message box (information icon)
//   "input"  {prompt, title, default}    input box; puts out what was typed
//   "switch" {default, case, items: [{case, return}...]}
//   "set"    {name, value} / "get" {name, default}
//   "if"     {value1, value2, type: eq|gt|lt|gte|lte, true, false}
//   "return" "text"
//   any other key: the placeholder "<%KEY(arg1,arg2)%>", nothing more.
//
// The evaluator only transforms text: its effects are its own variables, its
// output and the two boxes, shown as plain text through the operator seam. An
// unknown command is never looked up or run. Evaluations nest at most 41 deep;
// a deeper value puts out "ERROR: Nesting level exceeded." instead. "eq"
// compares in lower case, the others character by character. No value's text
// may pass 4,194,304 characters, nor all variables together: such a script
// raises vb::Error 14 ("Out of string space").
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "items/quickcreate/json/json_value.h"

namespace items::quickcreate {

class cJSONScript {
public:
    // Parses the script and evaluates its top-level array. A script that does
    // not parse shows the parser's lines in a box titled "Parser Error" and
    // gives "". A top-level element that is a number or true/false, a
    // non-empty top-level object, a command without its argument object and a
    // "switch" without "items" raise vb::Error; the nesting depth is restored.
    std::string Eval(const std::string& script);
    // Evaluates one value (table above).
    std::u16string ExecCommand(const JsonValue& valor);

private:
    std::u16string Comando(const std::u16string& nombre, const JsonValue& valor);

    std::map<std::u16string, std::u16string> variables_;
    std::size_t tamanoVariables_ = 0;  // characters of the names and values kept
    int nivel_ = 0;
};

}  // namespace items::quickcreate
