/*
 * Passes each beta-reporting call to the recorder under the method's own name, which also puts
 * remote log lines on stderr behind the recorder's prefix.
 */
#include "platform/services/LocalBetaReporting.h"

namespace services {

void LocalBetaReporting::setOption(const std::string& name, bool value)
{
    recorder_.record("setOption", {{"name", name}, {"value", value}});
}

void LocalBetaReporting::takeOff(const std::string& token) { recorder_.record("takeOff", {{"token", token}}); }

void LocalBetaReporting::remoteLog(const std::string& line) { recorder_.record("remoteLog", {{"line", line}}); }

} // namespace services
