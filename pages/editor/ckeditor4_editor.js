// The editor of the two HTML editor pages: CKEditor 4 on a textarea, made by init with the skin it
// names (a skin is chosen once per page). Calls that come before the editor is ready wait for it.
// While the editor is busy, document.body carries data-editor-state="busy", else "ready".
(function (global) {
  "use strict";

  var skins = ["moono-lisa", "moono", "kama", "office2013"];

  global.CkEditor4 = function (textareaId, settings) {
    var config = Object.assign({
      versionCheck: false,       // it would ask a web site
      removePlugins: "scayt",    // spell checking as a service of a web site
      extraPlugins: "print",
      entities: false,           // letters stay letters, only & < > and no-break spaces are entities
      resize_enabled: false
    }, settings);
    var editor = null;
    var waiting = [];            // actions for when the editor is ready
    var busy = true;
    var text = "";               // the text while the editor cannot give it

    function setBusy(value) {
      busy = value;
      document.body.setAttribute("data-editor-state", value ? "busy" : "ready");
      while (!busy && waiting.length > 0) waiting.shift()();
    }
    function whenReady(action) {
      if (busy) waiting.push(action); else action();
    }
    setBusy(true);

    return {
      init: function (theme) {
        if (editor !== null) return;
        if (skins.indexOf(theme) >= 0) config.skin = theme;
        editor = CKEDITOR.replace(textareaId, config);
        editor.on("instanceReady", function () { setBusy(false); });
      },
      setMode: function (mode) {
        if (mode !== "wysiwyg" && mode !== "source") return;
        whenReady(function () {
          setBusy(true);
          editor.setMode(mode, function () { setBusy(false); });
        });
      },
      setTheme: function (theme) {
        if (editor === null && skins.indexOf(theme) >= 0) config.skin = theme;
      },
      setOption: function (name, value) {
        if (editor === null) config[name] = value;
        else if (name === "readOnly") whenReady(function () { editor.setReadOnly(Boolean(value)); });
      },
      print: function () {
        whenReady(function () { editor.execCommand("print"); });
      },
      loadText: function (value) {
        text = value;
        whenReady(function () {
          setBusy(true);
          editor.setData(value, { callback: function () { setBusy(false); } });
        });
      },
      insertText: function (value) {
        whenReady(function () { editor.insertText(value); });
      },
      insertHtml: function (html) {
        whenReady(function () { editor.insertHtml(html); });
      },
      replaceText: function (search, scope, replacement) {
        whenReady(function () {
          editor.fire("saveSnapshot");
          if (editor.mode === "source") {
            var area = editor.editable();
            area.setValue(EditorPage.replaceIn(area.getValue(), search, scope, replacement));
          } else {
            replaceInTextNodes(editor.editable().$, search, scope, replacement);
          }
          editor.fire("saveSnapshot");
          editor.fire("change");
        });
      },
      setHeight: function (pixels) {
        config.height = pixels;
        whenReady(function () { editor.resize("100%", pixels); });
      },
      saveText: function () {
        return editor !== null && !busy ? editor.getData() : text;
      }
    };
  };

  // Replaces within each text node, so that markup is never touched; without "g" only the first
  // occurrence in the document is replaced.
  function replaceInTextNodes(root, search, scope, replacement) {
    var walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    var all = scope.indexOf("g") >= 0;
    for (var node = walker.nextNode(); node !== null; node = walker.nextNode()) {
      var after = EditorPage.replaceIn(node.nodeValue, search, scope, replacement);
      if (after === node.nodeValue) continue;
      node.nodeValue = after;
      if (!all) return;
    }
  }
})(window);
