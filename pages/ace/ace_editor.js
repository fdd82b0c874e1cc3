// The editor of the code editor page: Ace, with theme chrome and mode html until told otherwise.
// Themes and modes load on demand from `basePath`.
(function (global) {
  "use strict";

  // Modes under their older names.
  var modeAliases = { perl6: "raku" };

  // Options that arrive as 1 or 0.
  function flagOption(name, value) {
    if (name === "showLineNumbers") return Number(value) !== 0;
    if (name === "wrap" && (value === 1 || value === 0 || value === "1" || value === "0")) {
      return Number(value) === 1;
    }
    return value;
  }

  global.AceEditor = function (elementId, basePath) {
    ace.config.set("basePath", basePath);
    var container = document.getElementById(elementId);
    var editor = ace.edit(container, { useWorker: false, showPrintMargin: false });

    function setTheme(theme) { editor.setTheme("ace/theme/" + (theme || "chrome")); }
    function setMode(mode) {
      mode = mode || "html";
      editor.session.setMode("ace/mode/" + (modeAliases[mode] || mode));
    }
    setTheme("");
    setMode("");

    return {
      init: function (theme, mode) { setTheme(theme); setMode(mode); },
      setMode: setMode,
      setTheme: setTheme,
      setOption: function (name, value) { editor.setOption(name, flagOption(name, value)); },
      print: function () { global.print(); },
      loadText: function (text) { editor.setValue(text, -1); },
      insertText: function (text) { editor.insert(text); },
      insertHtml: function (html) { editor.insert(html); },
      replaceText: function (search, scope, replacement) {
        var cursor = editor.getCursorPosition();
        var before = editor.getValue();
        var after = EditorPage.replaceIn(before, search, scope, replacement);
        if (after === before) return;
        editor.session.doc.setValue(after);  // one change the user can undo
        editor.moveCursorToPosition(cursor);
        editor.clearSelection();
      },
      setHeight: function (pixels) {
        container.style.height = pixels + "px";
        editor.resize();
      },
      saveText: function () { return editor.getValue(); }
    };
  };
})(window);
