// The page functions that the editor control calls, over the one editor of the page.
//
// editorInit(theme, mode), editorSetMode(mode), editorSetTheme(theme), editorSetOption(name,
// value), editorPrint(), editorLoadText(B), editorInsertText(B), editorInsertHtml(B),
// editorReplaceText(B1, B2, B3), editorSetHeight(pixels) and editorSaveText().
//
// B texts of load and insert are Base64 of UTF-8 text in which every byte other than an ASCII
// letter, digit or space is written as "%" and two hexadecimal digits. The three texts of
// editorReplaceText are Base64 of plain UTF-8: the search, the scope ("", "i", "g" or "ig": "i"
// ignores case, "g" replaces every occurrence) and the replacement. editorSaveText returns the
// editor's text with & < > " ' written as the five XML entities.
//
// An editor is an object with init, setMode, setTheme, setOption, print, loadText, insertText,
// insertHtml, replaceText, setHeight and saveText, taking and giving plain strings.
(function (global) {
  "use strict";

  var utf8 = new TextDecoder("utf-8");

  function base64Bytes(text) {
    var binary = atob(String(text));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function isHexDigit(code) {
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 70) || (code >= 97 && code <= 102);
  }

  // Base64, then every "%XX" back to its byte, then UTF-8.
  function decodeEscapedText(text) {
    var escaped = base64Bytes(text);
    var bytes = new Uint8Array(escaped.length);
    var length = 0;
    for (var i = 0; i < escaped.length; ++i) {
      if (escaped[i] === 37 && i + 2 < escaped.length && isHexDigit(escaped[i + 1]) &&
          isHexDigit(escaped[i + 2])) {
        bytes[length++] = parseInt(String.fromCharCode(escaped[i + 1], escaped[i + 2]), 16);
        i += 2;
      } else {
        bytes[length++] = escaped[i];
      }
    }
    return utf8.decode(bytes.subarray(0, length));
  }

  function decodeUtf8(text) {
    return utf8.decode(base64Bytes(text));
  }

  var entities = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" };

  function withEntities(text) {
    return String(text).replace(/[&<>"']/g, function (c) { return entities[c]; });
  }

  // `text` with the first (or, with "g" in `scope`, every) occurrence of `search` replaced;
  // "i" in `scope` ignores case. The search and the replacement are taken literally.
  function replaceIn(text, search, scope, replacement) {
    if (search === "") return text;
    var flags = (scope.indexOf("g") >= 0 ? "g" : "") + (scope.indexOf("i") >= 0 ? "i" : "");
    var pattern = new RegExp(search.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"), flags);
    return text.replace(pattern, function () { return replacement; });
  }

  global.EditorPage = {
    replaceIn: replaceIn,

    install: function (editor) {
      global.editorInit = function (theme, mode) { editor.init(String(theme), String(mode)); };
      global.editorSetMode = function (mode) { editor.setMode(String(mode)); };
      global.editorSetTheme = function (theme) { editor.setTheme(String(theme)); };
      global.editorSetOption = function (name, value) { editor.setOption(String(name), value); };
      global.editorPrint = function () { editor.print(); };
      global.editorLoadText = function (text) { editor.loadText(decodeEscapedText(text)); };
      global.editorInsertText = function (text) { editor.insertText(decodeEscapedText(text)); };
      global.editorInsertHtml = function (html) { editor.insertHtml(decodeEscapedText(html)); };
      global.editorReplaceText = function (search, scope, replacement) {
        editor.replaceText(decodeUtf8(search), decodeUtf8(scope), decodeUtf8(replacement));
      };
      global.editorSetHeight = function (pixels) { editor.setHeight(Number(pixels)); };
      global.editorSaveText = function () { return withEntities(editor.saveText()); };
    }
  };
})(window);
