#pragma once

#include <string>

class GenericPickerView;

// Told the choice of a GenericPickerView. A delegate of several pickers tells
// them apart by their pickerType().
class GenericPickerDelegate {
public:
    virtual ~GenericPickerDelegate() = default;
    // A language code (type 1), a country code (type 2) or the row's title.
    virtual void selectionMade(const std::string& choice, GenericPickerView& picker) = 0;
    // The date wheel's date (type 3), seconds since 1970. A delegate without
    // it hears nothing of a date picker.
    virtual void selectionMadeWithDate(double /*date*/, GenericPickerView& /*picker*/) {}
};
