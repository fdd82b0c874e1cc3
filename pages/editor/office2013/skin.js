// The office2013 skin: the flat look of moono-lisa with a white ribbon, a blue title band and
// blue highlights (its style sheets are moono-lisa's with office2013.css after them).
CKEDITOR.skin.name = "office2013";
CKEDITOR.skin.ua_editor = "ie,iequirks,ie8,gecko";
CKEDITOR.skin.ua_dialog = "ie,iequirks,ie8";
