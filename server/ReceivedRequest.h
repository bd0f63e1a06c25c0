#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// What the stand-in server received, as tests read it.
struct ReceivedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // raw text after "?", empty when none
    std::string script; // "usuario_login" for "/usuario_login.php"; empty for other paths
    std::vector<std::pair<std::string, std::string>> headers; // in arrival order
    std::string body;                                         // raw bytes
    std::map<std::string, std::string> form;  // decoded once; the last of repeated names wins
    std::map<std::string, std::string> queryParameters;
    std::string formError; // why the body could not be read as a form; empty when it could

    // The first header of that name, without regard to case; empty when none.
    std::string header(const std::string& name) const;
    // The form field, or the query parameter, of that name; empty when none.
    std::string field(const std::string& name) const;
};

} // namespace standin
