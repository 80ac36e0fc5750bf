// What the Help 2 stand-ins share: their arguments as given, the record
// of each call the tests read, and the collection files' attributes.
#pragma once

#include <string>
#include <vector>

namespace help2standin {

// The program's arguments (without the program), as UTF-8.
std::vector<std::string> ProgramArguments();

// Appends "program<TAB>argument<TAB>..." and CR LF to the file the
// environment variable TSL_HELP2_CALLS names (nothing without it).
void RecordCall(const char* program, const std::vector<std::string>& arguments);

// The value after option ("-p") in arguments, or empty.
std::string OptionValue(const std::vector<std::string>& arguments, const char* option);

// The values of attribute in every start or empty tag named element of
// the XML file's text, as UTF-8: the text read in the encoding the file
// declares, character references and the five entities decoded.
std::vector<std::string> AttributeValues(const std::string& xml, const char* element,
                                         const char* attribute);

}  // namespace help2standin
