/*
 * Answers requests for custom schemes from program code and gives a window with one button for
 * each scheme. A button loads an address, the browser calls the hook for that scheme, and the hook
 * fills in content and a MIME type or just traces the request. The XML list and its stylesheet are
 * two separate answers: the list names the stylesheet, which the browser then requests through the
 * same hook. The hooks run on the loading thread and the window code on its own, so the hooks work
 * from their arguments and local data.
 */
#include "app/custom_resources.h"

#include <random>
#include <string>

#include "app/address_bar_texts.h"
#include "app/demo_browser.h"
#include "app/demo_window.h"
#include "platform/appkit/thread_globals.h"
#include "platform/runtime/case.h"
#include "platform/runtime/window_definition.h"

namespace orvalt {
namespace custom_resources {
namespace {

using Variables = AddressBarTexts;

// The order of the controls gives the numbers in the header's enum, from ?BUTTONMEM as kMem = 1 to
// ?CLOSE as kClose = 10, so the two must change together.
runtime::WindowDefinition Definition(Variables& v) {
  using namespace runtime;
  return {.caption = "Custom Resources",
          .at = {0, 0, 480, 340},
          .resizable = true,
          .controls = {
              Button("?BUTTONMEM", "MEM://").At(4, 4, 50, 14),
              Button("?BUTTONDISK", "DISK://").At(58, 4, 50, 14),
              Button("?BUTTONGXLOCAL", "GXLOCAL://").At(112, 4, 50, 14),
              Prompt("?CEFURLPROMPT", "URL:").At(4, 24, 20, 10),
              Entry("?CEFURL").Use(v.CEFUrl).Picture("s255").At(26, 22, 450, 12),
              Text("?CEFTITLE").Use(v.CEFTitle).Picture("s255").At(4, 38, 472, 10),
              Region("?CEFCONTROL").At(4, 50, 472, 254),
              Progress("?CEFPROGRESS").At(300, 326, 120, 8),
              Text("?CEFSTATUS").Use(v.CEFStatus).Picture("s255").At(4, 308, 472, 10),
              Button("?CLOSE", "Close").At(431, 322, 45, 14),
          }};
}

// The product list, one line, each level indented by two spaces.
std::string ProductList() {
  struct Product {
    const char* name;
    const char* description;
  };
  static constexpr Product kProducts[] = {
      {"Glintra", "Add an HTML control into your program."},
      {"Corvex", "The best String Handling class for Plexa."},
      {"Wirelin", "Allow your program to communicate, as a server or client."},
      {"Tessily", "Create and consume JSON into Plexa data structures."},
  };
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
      "<?xml-stylesheet type=\"text/xsl\" href=\"products.xsl\"?>"
      "<Products>";
  for (const Product& product : kProducts) {
    // The texts go in without escaping, so a new row must not contain a bare ampersand or
    // less-than sign, which would make the XML malformed.
    xml += std::string("  <Product>") + "    <Name>" + product.name + "</Name>" +
           "    <Description>" + product.description + "</Description>" + "  </Product>";
  }
  return xml + "</Products>";
}

// The stylesheet that turns the list into a table, one line, indented with tabs.
std::string ProductStylesheet() {
  // The paths Products/Product, Name and Description must match the elements ProductList writes,
  // case included; a select that matches nothing gives an empty result and no error.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "\t<xsl:template match=\"/\">"
         "\t\t<html>"
         "\t\t\t<style>html{font-family:\"Segoe UI\";font-size:10pt;}"
         ".head{background: #def;color: #333;}</style>"
         "\t\t\t<body>"
         "\t\t\t\t<h2>Product List</h2>"
         "\t\t\t\t<table border=\"2\">"
         "\t\t\t\t\t<tr class=\"head\">"
         "\t\t\t\t\t\t<th style=\"width:300px\">Product</th>"
         "\t\t\t\t\t\t<th style=\"width:600px\">Description</th>"
         "\t\t\t\t\t</tr>"
         "\t\t\t\t\t<xsl:for-each select=\"Products/Product\">"
         "\t\t\t\t\t\t<tr>"
         "\t\t\t\t\t\t\t<td><xsl:value-of select=\"Name\"/></td>"
         "\t\t\t\t\t\t\t<td><xsl:value-of select=\"Description\"/></td>"
         "\t\t\t\t\t\t</tr>"
         "\t\t\t\t\t</xsl:for-each>"
         "\t\t\t\t</table>"
         "\t\t\t</body>"
         "\t\t</html>"
         "\t</xsl:template>"
         "</xsl:stylesheet>";
}

// A whole number from 1000 to 9999; the hooks run on the loading thread.
int RandomNumber() {
  // Each thread has its own engine, seeded once on first use, so concurrent calls need no lock.
  // The distribution includes both of its limits.
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(1000, 9999)(engine);
}

// Serves the three schemes' requests; loading thread, touches no window.
class Browser : public DemoBrowserClass {
 public:
  explicit Browser(Variables& v)
      : DemoBrowserClass(runtime::StringRef{std::span<char>(v.CEFStatus)}) {}

  std::uint8_t GetCustomResourceMem(Corvex& url, CEF_RequestClass&, Corvex& content,
                                    Corvex& mimeType) override {
    Trace("CEF1.GetCustomResourceMem URL=" + url.GetValue());
    const std::string address = runtime::Lower(url.GetValue());
    if (address == "mem://web/products.xml") {
      content.SetValue(ProductList());
      mimeType.SetValue(GetContentType("xml"));
    } else if (address == "mem://web/products.xsl") {
      content.SetValue(ProductStylesheet());
      mimeType.SetValue(GetContentType("xsl"));
    }
    return 1;
  }

  // Only traces the request; the content and type arguments are left untouched, so nothing here
  // alters the file.
  std::uint8_t GetCustomResourceDisk(Corvex& url, Corvex&, CEF_RequestClass&, Corvex&,
                                     Corvex&) override {
    Trace("CEF1.GetCustomResourceDisk URL=" + url.GetValue());
    return 1;
  }

  std::uint8_t GetCustomResource(Corvex& url, CEF_RequestClass&, Corvex& content,
                                 Corvex& mimeType) override {
    Trace("CEF1.GetCustomResource URL=" + url.GetValue());
    // The address is not examined, so whatever comes to this hook gets a fresh line, for example
    // "Random from GXLOCAL is 4271".
    content.SetValue("Random from GXLOCAL is " + std::to_string(RandomNumber()));
    mimeType.SetValue(GetContentType("txt"));
    return 1;
  }
};

class ThisWindowClass : public DemoWindowClass {
 public:
  ThisWindowClass(runtime::Window& window, Variables& v)
      : DemoWindowClass(window, "CustomResources"), v_(v), CEF1(v) {
    CloseControl = kClose;
    // There is no Load in this set-up, which is why the window opens without a page.
    AddBrowser(CEF1, kRegion, [this] {
      CEF1.BindTitle(runtime::Variable(v_.CEFTitle));
      CEF1.BindUrl(runtime::Variable(v_.CEFUrl));
      CEF1.AcceptEnter(kUrl);
    });
    // No rules are given, so the controls follow the scaling strategy, and the designed size is
    // not kept as a minimum.
    UseResizer(Resizer, {.strategy = appkit::kResizeScale, .minimum = false});
  }

  int Init() override {
    int answer = DemoWindowClass::Init();
    // Hidden after the base Init because that is where the window is opened.
    Window().Hide(kProgress);
    return answer;
  }

  // The scheme buttons load before the platform's handling, the address box after it.
  int TakeAccepted() override {
    struct Sample {
      int button;
      const char* address;
    };
    static constexpr Sample kSamples[] = {
        {kMem, "MEM://web/products.xml"},
        {kDisk, "DISK://web/Example.Xml"},
        {kGxLocal, "GXLOCAL://Random"},
    };
    for (const Sample& sample : kSamples) {
      // The three button numbers differ, so at most one address is loaded for an event.
      if (Window().Field() == sample.button) CEF1.Load(sample.address, 0, -1);
    }
    int answer = DemoWindowClass::TakeAccepted();
    if (Window().Field() == kUrl) CEF1.Load(Window().ScreenText(kUrl), 0, -1);
    return answer;
  }

 private:
  Variables& v_;
  Browser CEF1;
  appkit::WindowResizeClass Resizer;
};

}  // namespace
}  // namespace custom_resources

void CustomResources() {
  // The order matters: the definition refers to the variables, and the window object refers to
  // both. They are destroyed in reverse, so neither reference outlives its target.
  custom_resources::Variables variables;
  runtime::Window window(custom_resources::Definition(variables));
  custom_resources::ThisWindowClass ThisWindow(window, variables);
  appkit::GlobalResponse() = ThisWindow.Run();
}

}  // namespace orvalt
