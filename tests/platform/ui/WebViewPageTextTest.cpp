#include "platform/ui/WebPageText.h"

#include <gtest/gtest.h>

namespace {

TEST(WebViewPageText, ReducesHtmlToReadableText)
{
    struct Case {
        const char* html;
        const char* text;
    };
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
    auto page = ui::WebPageText::fromHTML(
        "<html><head><meta charset='utf-8'><title> Aviso  &amp; legal </title></head><body>Texto</body></html>");
    EXPECT_EQ(page.title, "Aviso & legal");
    EXPECT_EQ(page.text, "Texto");
}

TEST(WebViewPageText, PlainTextStandsAsItIs)
{
    EXPECT_EQ(ui::WebPageText::fromPlainText("a <b>\r\n  c").text, "a <b>\n  c");
}

} // namespace
