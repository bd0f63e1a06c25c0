#include "screens/squad/PointsCell.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <cmath>
#include <cstdint>

namespace {

// A value of the server's row as text: a number by its whole part, a text as
// it is, anything else empty.
std::string textOf(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // A whole number above the signed range reads as itself, not wrapped
    // round to a negative one.
    if (value.is_number_unsigned())
        return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > 9e18)
            return {};
        return std::to_string(static_cast<std::int64_t>(std::trunc(number)));
    }
    return {};
}

std::string field(const Json& row, const char* key)
{
    const auto it = row.find(key);
    return it == row.end() ? std::string() : textOf(*it);
}

} // namespace

std::shared_ptr<PointsCell> PointsCell::make()
{
    auto cell = std::dynamic_pointer_cast<PointsCell>(ui::TableViewCell::cellWithNibName(kNibName, kReuseIdentifier));
    if (!cell)
        throw std::logic_error("Interface file \"PointsCell\" holds no PointsCell");
    return cell;
}

void PointsCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("lblType", lblType_);
}

void PointsCell::fillWithPoints(const std::string& points, const std::string& type, const std::string& param)
{
    lblPoints_->setText(points);
    if (param.empty())
        lblType_->setText(I18nManager::getTextWithSection("puntos", type));
    else
        lblType_->setText(I18nManager::getTextWithSection("puntos", type, param).value_or(""));
}

void PointsCell::fillWithRow(const Json& row)
{
    if (!row.is_object()) {
        fillWithPoints("", "", "");
        return;
    }
    fillWithPoints(field(row, "puntos"), field(row, "tipo"), field(row, "parametro"));
}
