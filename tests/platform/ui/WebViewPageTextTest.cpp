/*
 * Checks the reduction of a page to what the web view can show: a title, readable text and at most
 * one text colour. Each table row pairs a piece of markup with its expected result, and the markup
 * is printed on failure to identify the row. The rows also pin down how broken input is treated,
 * such as unclosed tags, unknown entities and invalid bytes.
 */
#include "platform/ui/WebPageText.h"

#include <gtest/gtest.h>

namespace {

TEST(WebViewPageText, ReducesHtmlToReadableText)
{
    struct Case {
        const char* html;
        const char* text;
    };
    // Block ends give a single line break however deeply they nest, while each br counts. An
    // entity that cannot be read stays as written, but 1114112 is 0x110000, one past the last
    // Unicode code point, and becomes the replacement character, as does each invalid byte. The
    // split literal keeps the "a" after \xB1 from being read as another hex digit.
    for (const Case& c : std::initializer_list<Case>{
             {"plain", "plain"},
             {"  spaced \n\t out  ", "spaced out"},
             {"<p>one</p><p>two</p>", "one\ntwo"},
             {"<div><ul><li>a</li><li>b</li></ul></div>", "a\nb"},
             {"line<br>next<br/><br>after", "line\nnext\n\nafter"},
             {"<b>bold</b> and <i>it</i>alic", "bold and italic"},
             {"<script>var a = '<p>no</p>';</script>shown<style>p { }</style>", "shown"},
             {"<SCRIPT type='x'>hidden</SCRIPT>kept", "kept"},
             {"a<!-- <p>comment</p> -->b", "ab"},
             {"Fish &amp; chips &lt;3 &quot;q&quot; &#65;&#x42; &euro;", "Fish & chips <3 \"q\" AB \xE2\x82\xAC"},
             {"Espa&ntilde;a &iquest;s&iacute;?", "Espa\xC3\xB1" "a \xC2\xBFs\xC3\xAD?"},
             {"&unknown; & alone &#xZZ; &#1114112;", "&unknown; & alone &#xZZ; \xEF\xBF\xBD"},
             {"bad \xFF byte \xC3", "bad \xEF\xBF\xBD byte \xEF\xBF\xBD"},
             {"cut <a href='x", "cut"},
             {"<script>never closed", ""},
         })
        EXPECT_EQ(ui::WebPageText::fromHTML(c.html).text, c.text) << c.html;
}

TEST(WebViewPageText, KeepsTheTitleApart)
{
    // The title gets the same entity and whitespace treatment as the text, but must not turn up in
    // it.
    auto page = ui::WebPageText::fromHTML(
        "<html><head><meta charset='utf-8'><title> Aviso  &amp; legal </title></head><body>Texto</body></html>");
    EXPECT_EQ(page.title, "Aviso & legal");
    EXPECT_EQ(page.text, "Texto");
}

TEST(WebViewPageText, ReadsTheBodysTextColourAsABrowserWould)
{
    const auto white = gfx::Color::whiteColor();
    const auto red = gfx::Color::red();
    struct Case {
        const char* html;
        // Empty when the page sets no usable colour, leaving the choice to the caller.
        std::optional<gfx::Color> color;
    };
    // Precedence runs from the body's style attribute through a style sheet rule for body and the
    // text attribute down to a rule for html. Among equals the later one wins, but a value that
    // cannot be parsed leaves the earlier one standing: "white; color: bogus" stays white. Rules
    // inside @media print do not count.
    for (const Case& c : std::initializer_list<Case>{
             {"<body>plain</body>", std::nullopt},
             {"<style>body { color: #fff }</style><body>x</body>", white},
             {"<style>BODY{COLOR:White!important}</style>x", white},
             {"<style>h1, body , p { font-size: 2em; color: rgba(255, 0, 0, 1) }</style>x", red},
             {"<style>body { background-color: #ffffff }</style>x", std::nullopt},
             {"<style>p { color: white }</style>x", std::nullopt},
             {"<style>body { color: white } body { color: red }</style>x", red},
             {"<style>/* body { color: red } */ body { color: white }</style>x", white},
             {"<style>@media print { body { color: red } } body { color: white }</style>x", white},
             {"<style>body { color: notacolour }</style>x", std::nullopt},
             {"<style>body { color: white; color: bogus }</style>x", white},
             {"<style>body { color: white</style>x", white},
             {"<style>body { color: red }</style><body style=\"color:#ffffff\">x</body>", white},
             {"<body text='#ff0000'>x</body>", red},
             {"<style>body { color: white }</style><body text='red'>x</body>", white},
             {"<style>html { color: red }</style><body text='white'>x</body>", white},
             {"<style>html { color: red }</style><body>x</body>", red},
             {"<p style='color: red'>only a paragraph</p>", std::nullopt},
         })
        EXPECT_EQ(ui::WebPageText::fromHTML(c.html).textColor, c.color) << c.html;
}

TEST(WebViewPageText, PlainTextStandsAsItIs)
{
    // Tags and double spaces are kept here; only the line ending changes, from CRLF to LF.
    EXPECT_EQ(ui::WebPageText::fromPlainText("a <b>\r\n  c").text, "a <b>\n  c");
}

} // namespace
