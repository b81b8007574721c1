/*
 * Checks the small template language of the reports: fields, repeated and inverted sections,
 * comments and HTML escaping. The helper render parses a text and fills it from the fixed values
 * of sample, giving either the HTML or the word ERROR with the message passed out separately. One
 * table lists texts with their expected output, the other mistakes with the message and line they
 * must produce.
 */
#include "suite/reportdriver/CReportTemplate.h"

#include <gtest/gtest.h>

namespace {

CReportValues sample()
{
    CReportValues v;
    v.Set("title", "Method <b>A</b> & \"B\"");
    v.Set("empty", "");
    CReportValues& first = v.Append("components");
    first.Set("name", "Caffeine");
    // Each Append adds one more entry to the list, so the first component has two levels.
    first.Append("levels").Set("name", "L1");
    first.Append("levels").Set("name", "L2");
    CReportValues& second = v.Append("components");
    second.Set("name", "<script>x</script>\nline two");
    // Section makes the name known without adding an entry, so "{{^levels}}" prints for this
    // component.
    second.Section("levels");
    v.Section("none");
    return v;
}

QString render(const QString& text, CString* errorOut = nullptr)
{
    CReportTemplate t;
    CString error, html;
    // Parse sees only the text, and the values come in with Render. Errors about unknown fields
    // therefore arise in the second call, and both calls share one error string.
    if (!t.Parse(text, error) || !t.Render(sample(), html, error)) {
        if (errorOut)
            *errorOut = error;
        return "ERROR";
    }
    return html;
}

TEST(CReportTemplateTest, FieldsSectionsAndEscaping)
{
    struct Case { const char* text; const char* expected; };
    // A name is looked up in the innermost entry first and then outwards: inside levels, name
    // gives L1 rather than Caffeine, while title is found from within components. A plain field
    // can also act as a section, shown when its text is not empty. A line break in a value becomes
    // "<br/>". The last text fails because "{{title}" lacks its second closing brace.
    const Case cases[] = {
        {"<h1>{{ title }}</h1>", "<h1>Method &lt;b&gt;A&lt;/b&gt; &amp; &quot;B&quot;</h1>"},
        {"{{#components}}[{{name}}:{{#levels}}{{name}},{{/levels}}{{^levels}}none{{/levels}}]{{/components}}",
         "[Caffeine:L1,L2,][&lt;script&gt;x&lt;/script&gt;<br/>line two:none]"},
        {"{{#components}}{{title}}|{{/components}}", "Method &lt;b&gt;A&lt;/b&gt; &amp; &quot;B&quot;|"
                                                     "Method &lt;b&gt;A&lt;/b&gt; &amp; &quot;B&quot;|"},
        {"{{#empty}}shown{{/empty}}{{^empty}}hidden{{/empty}}{{#title}}yes{{/title}}", "hiddenyes"},
        {"{{^none}}no entries{{/none}}{{#none}}never{{/none}}", "no entries"},
        {"a{{! a comment }}b", "ab"},
        {"{ not a field } {{title}", "ERROR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(c.text), c.expected) << c.text;
}

TEST(CReportTemplateTest, MistakesAreRefusedWithTheirLine)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"line 1\n{{title", "Line 2 of the template: a field opened"},
        {"{{#components}}\n{{/levels}}", "Line 2 of the template: \"{{/levels}}\" closes the section \"components\""},
        {"{{/components}}", "closes no section"},
        {"\n\n{{#components}}", "Line 3 of the template: the section \"components\" is not closed"},
        {"{{na me}}", "\"na me\" is not a field name"},
        {"{{}}", "\"\" is not a field name"},
        {"\n{{titel}}", "Line 2 of the template: there is no field \"titel\""},
        {"{{components}}", "\"components\" is a section, not a field"},
        {"{{#components}}{{#levels}}{{missing}}{{/levels}}{{/components}}", "there is no field \"missing\""},
    };
    for (const Case& c : cases) {
        CString error;
        EXPECT_EQ(render(c.text, &error), "ERROR") << c.text;
        EXPECT_TRUE(error.contains(c.message)) << c.text << ": " << error.toStdString();
    }
}

}
