/*
 * Checks the field versions of the validations, which read the text from any type with a text()
 * method.
 */
#include "Libraries/VSMCategories/UITextField/VSMValidations.h"

#include <gtest/gtest.h>

namespace {

// Stands for a text field: its text may be nil.
struct FakeField {
    std::optional<std::string> value;
    std::optional<std::string> text() const { return value; }
};

TEST(VSMValidationsTextField, FieldWithoutTextIsNeitherEmptyNorValid)
{
    FakeField field;
    // Missing text is not the same as empty text: without a value both answers are false, while ""
    // counts as empty.
    EXPECT_FALSE(VSMValidations::vsm_isEmpty(field));
    EXPECT_FALSE(VSMValidations::vsm_isValidEmail(field));
}

TEST(VSMValidationsTextField, FieldTextIsValidatedLikeAString)
{
    EXPECT_TRUE(VSMValidations::vsm_isEmpty(FakeField{""}));
    EXPECT_FALSE(VSMValidations::vsm_isEmpty(FakeField{"x"}));
    EXPECT_TRUE(VSMValidations::vsm_isValidEmail(FakeField{"ana@club.es"}));
    EXPECT_FALSE(VSMValidations::vsm_isValidEmail(FakeField{"Ana@club.es"}));
}

} // namespace
