/*
 * Keeps one MarkedViews for the whole process, made on first use, which marking fills and the
 * query reads.
 */
#include "platform/ui/BusyCover.h"

#include "platform/ui/MarkedViews.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

MarkedViews& covers()
{
    static MarkedViews marked;
    return marked;
}

} // namespace

void markAsBusyCover(const std::shared_ptr<View>& view) { covers().mark(view); }

bool isBusyCover(const View& view) { return covers().contains(view); }

} // namespace ui
