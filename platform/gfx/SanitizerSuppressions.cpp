// What the sanitizers must not report about the C libraries under the
// graphics layer. The runtimes ask these hooks at start-up. The runtimes
// define weak ones themselves, so nothing would pull this file out of the
// archive: the library's CMakeLists asks for the anchor below instead.
//
// - fontconfig keeps its patterns behind encoded offsets, so the leak checker
//   takes the live configuration for a leak.
// - libdbus, which SDL's X11 video opens for input methods and the screen
//   saver, keeps its connection buffers until dbus_shutdown(), which SDL
//   does not call (other code in the process could still use D-Bus).
// - fontconfig, Cairo, Pango and GLib synchronise with their own atomics,
//   which ThreadSanitizer cannot see in uninstrumented code, so their shared
//   caches (fonts, freed-object pools) look like races.
// If another library needs suppressions too, merge them here: there can be
// only one definition of each hook in a program.

#include "platform/base/Sanitizers.h"

extern "C" void kolvane_gfx_sanitizer_suppressions() {}

#if defined(KOLVANE_ADDRESS_SANITIZER)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif

#if defined(KOLVANE_THREAD_SANITIZER)
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libfontconfig.so\n"
           "race:libfontconfig.so\n"
           "race:libcairo.so\n"
           "race:libpango-1.0.so\n"
           "race:libpangocairo-1.0.so\n"
           "race:libpangoft2-1.0.so\n"
           "race:libglib-2.0.so\n"
           "race:libgobject-2.0.so\n"
           "race:libharfbuzz.so\n"
           "race:libfreetype.so\n"
           "race:libpixman-1.so\n"
           // fontconfig makes its configuration's lock lazily with its own
           // atomics, so the first unlock looks like one of an unlocked mutex.
           "mutex:libfontconfig.so\n"
           "mutex:libpangoft2-1.0.so\n";
}
#endif
