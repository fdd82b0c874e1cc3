/*
 * Checks on disk, without opening a page, that the script file exists for each theme and language
 * mode named in two tables. Each name is turned into a file name, joined to the Ace directory by
 * AceFile and looked up there. A name without its file would be a choice that the editor could not
 * load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The themes and languages that the HTML editor window offers the code editor.
constexpr const char* kThemes[] = {
    "chrome", "clouds", "crimson_editor", "dawn", "dreamweaver", "eclipse", "github", "iplastic",
    "solarized_light", "textmate", "tomorrow", "xcode", "kuroir", "katzenmilch", "sqlserver",
    "ambiance", "chaos", "clouds_midnight", "dracula", "cobalt", "gruvbox", "gob", "idle_fingers",
    "kr_theme", "merbivore", "merbivore_soft", "mono_industrial", "monokai", "nord_dark",
    "pastel_on_dark", "solarized_dark", "terminal", "tomorrow_night", "tomorrow_night_blue",
    "tomorrow_night_bright", "tomorrow_night_eighties", "twilight", "vibrant_ink",
};
constexpr const char* kModes[] = {
    "abap", "abc", "actionscript", "ada", "alda", "apache_conf", "apex", "aql", "asciidoc", "asl",
    "assembly_x86", "autohotkey", "batchfile", "c_cpp", "c9search", "cirru", "clojure", "cobol",
    "coffee", "coldfusion", "crystal", "csharp", "csound_document", "csound_orchestra",
    "csound_score", "css", "curly", "d", "dart", "diff", "django", "dockerfile", "dot", "drools",
    "edifact", "eiffel", "ejs", "elixir", "elm", "erlang", "forth", "fortran", "fsharp", "fsl",
    "ftl", "gcode", "gherkin", "gitignore", "glsl", "gobstones", "golang", "graphqlschema",
    "groovy", "haml", "handlebars", "haskell", "haskell_cabal", "haxe", "hjson", "html",
    "html_elixir", "html_ruby", "ini", "io", "jack", "jade", "java", "javascript", "json", "json5",
    "jsoniq", "jsp", "jssm", "jsx", "julia", "kotlin", "latex", "less", "liquid", "lisp",
    "livescript", "logiql", "lsl", "lua", "luapage", "lucene", "makefile", "markdown", "mask",
    "matlab", "maze", "mediawiki", "mel", "mixal", "mushcode", "mysql", "nginx", "nim", "nix",
    "nsis", "nunjucks", "objectivec", "ocaml", "pascal", "perl", "perl6", "pgsql", "php",
    "php_laravel_blade", "pig", "powershell", "praat", "prisma", "prolog", "properties",
    "protobuf", "puppet", "python", "qml", "r", "razor", "rdoc", "red", "rhtml", "rst", "ruby",
    "rust", "sass", "scad", "scala", "scheme", "scss", "sh", "sjs", "slim", "smarty", "snippets",
    "soy_template", "space", "sql", "sqlserver", "stylus", "svg", "swift", "tcl", "terraform",
    "tex", "text", "textile", "toml", "tsx", "twig", "typescript", "vala", "vbscript", "velocity",
    "verilog", "vhdl", "visualforce", "wollok", "xml", "xquery", "yaml", "zeek",
};

// ORVALT_APP_DIR must be defined as a string by the build. With it, "theme-chrome.js" becomes
// lib/ace/theme-chrome.js under that directory.
std::filesystem::path AceFile(const std::string& name) {
  return std::filesystem::path(ORVALT_APP_DIR) / "lib" / "ace" / name;
}

TEST(AceEditorLibrary, HoldsEveryThemeAndModeTheWindowOffers) {
  // The sizes are fixed here, so a name added or removed needs its number changed too. They also
  // catch a lost comma: C++ joins neighbouring string literals, so "chrome" "clouds" would become
  // the one name "chromeclouds" and leave 37 themes.
  EXPECT_EQ(std::size(kThemes), 38u);
  EXPECT_EQ(std::size(kModes), 164u);
  // EXPECT lets the loop go on after a missing file, so one run names them all.
  for (const char* theme : kThemes) EXPECT_TRUE(std::filesystem::exists(AceFile(std::string("theme-") + theme + ".js"))) << theme;
  // The loop takes each name as its own std::string, so that it can be changed below without
  // touching the table.
  for (std::string mode : kModes) {
    if (mode == "perl6") mode = "raku";  // the page loads perl6 under its newer name
    EXPECT_TRUE(std::filesystem::exists(AceFile("mode-" + mode + ".js"))) << mode;
  }
}

}  // namespace
