// A page module for tests of the page side itself: its render-process handler tells the browser
// side of every callback it gets, as a process message "probe" of its frame (event, frame name,
// detail), and answers "facts" with what the page side's frame and browser objects say, and
// "eval" with the text of a script's result in the frame's main world.
#include <gmodule.h>
#include <webkit2/webkit-web-extension.h>

#include <string>

#include "platform/cef/include/cef_api.h"
#include "platform/cef/page/extension.h"
#include "platform/cef/ref_counted.h"
#include "platform/cef/strings.h"

namespace {

using cef_impl::Ref;

// Copies the text and frees the original. Null becomes an empty string, so in the reports a
// missing text and an empty one look alike.
std::u16string Take(cef_string_userfree_t text) {
  if (text == nullptr) return {};
  std::u16string out(text->str, text->length);
  cef_string_userfree_utf16_free(text);
  return out;
}

// Accepts null, which lets the callbacks release the result of a lookup that may have found
// nothing. The count is reached through the base at the head of each CEF structure.
template <typename T>
void Release(T* object) {
  if (object != nullptr) object->base.release(&object->base);
}

// Sends "probe" with the texts to the browser side through the frame.
void Tell(cef_frame_t* frame, std::initializer_list<std::u16string> texts) {
  // Without a frame there is no way to send, so the report is dropped.
  if (frame == nullptr) return;
  std::u16string name = u"probe";
  // Points into name without owning it, hence the null destructor. The string has to stay alive
  // until the message has been created.
  cef_string_t n{name.data(), name.size(), nullptr};
  cef_process_message_t* message = cef_process_message_create(&n);
  cef_list_value_t* args = message->get_argument_list(message);
  size_t index = 0;
  for (const std::u16string& text : texts) {
    cef_string_t t{const_cast<char16_t*>(text.data()), text.size(), nullptr};
    args->set_string(args, index++, &t);
  }
  // get_argument_list returned a counted reference. It is given back before the message is sent
  // off.
  Release(args);
  // Sending takes over the reference to the message, so it is not released here.
  frame->send_process_message(frame, PID_BROWSER, message);
}

// An empty result means either no frame or a frame without a name, as the main frame usually is.
std::u16string NameOf(cef_frame_t* frame) {
  return frame != nullptr ? Take(frame->get_name(frame)) : u"";
}

// Numbers travel as text, so that a report is a plain list of strings which the browser side can
// compare directly.
std::u16string Number(long long value) { return cef_impl::FromUtf8(std::to_string(value)); }

// Fills the handler's C function table with lambdas. They capture nothing, as they must to convert
// to function pointers, and reach the object through Ours(self). The callbacks own the references
// to the objects they are given, apart from self, and release them after the report is sent. The
// count of browsers goes up on creation and is not lowered again.
struct Probe : cef_impl::CountedObject<cef_render_process_handler_t, Probe> {
  int browsers = 0;

  Probe() {
    cef_render_process_handler_t& t = *table();
    t.on_web_kit_initialized = [](cef_render_process_handler_t*) {};
    t.on_browser_created = [](cef_render_process_handler_t* self, cef_browser_t* browser,
                              cef_dictionary_value_t* extra) {
      ++Ours(self)->browsers;
      Release(browser);
      Release(extra);
    };
    t.on_browser_destroyed = [](cef_render_process_handler_t*, cef_browser_t* browser) {
      Release(browser);
    };
    // Null means that the probe has no load handler.
    t.get_load_handler = [](cef_render_process_handler_t*) -> cef_load_handler_t* {
      return nullptr;
    };
    t.on_context_created = [](cef_render_process_handler_t* self, cef_browser_t* browser,
                              cef_frame_t* frame, cef_v8context_t* context) {
      // The frame comes with a reference of its own, released below. Comparing the pointers tells
      // whether the context leads to the very frame object that the callback was given.
      cef_frame_t* of_context = context->get_frame(context);
      // The report is the event, the frame name, the number of browsers created so far and whether
      // the frames match. A count of 1 shows that the browser was announced before its first
      // context.
      Tell(frame, {u"created", NameOf(frame), Number(Ours(self)->browsers),
                   Number(of_context == frame)});
      Release(of_context);
      Release(context);
      Release(frame);
      Release(browser);
    };
    t.on_context_released = [](cef_render_process_handler_t*, cef_browser_t* browser,
                               cef_frame_t* frame, cef_v8context_t* context) {
      // Validity is asked during the callback, before the references go, because the point is
      // whether the context can still be used at that moment.
      Tell(frame, {u"released", NameOf(frame), Number(context->is_valid(context))});
      Release(context);
      Release(frame);
      Release(browser);
    };
    t.on_uncaught_exception = [](cef_render_process_handler_t*, cef_browser_t* browser,
                                 cef_frame_t* frame, cef_v8context_t* context,
                                 cef_v8exception_t* exception, cef_v8stack_trace_t* stack) {
      // Index 0 is the innermost call. There may be no such frame, and the report then says -1.
      cef_v8stack_frame_t* place = stack->get_frame(stack, 0);
      // The line number is sent twice, once from the exception and once from the stack, so the
      // test can see that both sources agree.
      Tell(frame, {u"uncaught", NameOf(frame), Take(exception->get_message(exception)),
                   Number(exception->get_line_number(exception)),
                   Number(place != nullptr ? place->get_line_number(place) : -1)});
      Release(place);
      Release(stack);
      Release(exception);
      Release(context);
      Release(frame);
      Release(browser);
    };
    t.on_focused_node_changed = [](cef_render_process_handler_t*, cef_browser_t* browser,
                                   cef_frame_t* frame, cef_domnode_t* node) {
      Release(browser);
      Release(frame);
      // The node can be null, so it is checked before the release.
      if (node != nullptr) node->base.release(&node->base);
    };
    t.on_process_message_received = [](cef_render_process_handler_t*, cef_browser_t* browser,
                                        cef_frame_t* frame, cef_process_id_t,
                                        cef_process_message_t* message) -> int {
      cef_list_value_t* args = message->get_argument_list(message);
      // Argument 0 names the request. For "eval", argument 1 is the code to run.
      std::u16string request = Take(args->get_string(args, 0));
      if (request == u"facts") {
        cef_frame_t* parent = frame->get_parent(frame);
        cef_frame_t* main = browser->get_main_frame(browser);
        std::u16string name = NameOf(frame);
        cef_string_t n{name.data(), name.size(), nullptr};
        // Looks the frame up by its own name, and below by its own identifier. Both results are
        // compared with it as pointers, so a lookup that returned a second object for the same
        // frame would be reported as 0.
        cef_frame_t* by_name = browser->get_frame_by_name(browser, &n);
        std::u16string id = Take(frame->get_identifier(frame));
        cef_string_t i{id.data(), id.size(), nullptr};
        cef_frame_t* by_id = browser->get_frame_by_identifier(browser, &i);
        // Sends ten texts, which the reader picks out by position: the event, name, identifier,
        // address, is main, parent's name, number of frames, whether the main frame calls itself
        // main, and the two lookups. Adding one in the middle would shift the ones after it.
        Tell(frame, {u"facts", name, id, Take(frame->get_url(frame)),
                     Number(frame->is_main(frame)), NameOf(parent),
                     Number(static_cast<long long>(browser->get_frame_count(browser))),
                     Number(main != nullptr && main->is_main(main)),
                     Number(by_name == frame), Number(by_id == frame)});
        Release(parent);
        Release(main);
        Release(by_name);
        Release(by_id);
      } else if (request == u"eval") {
        std::u16string code = Take(args->get_string(args, 1));
        cef_string_t c{code.data(), code.size(), nullptr};
        cef_v8context_t* context = frame->get_v8_context(frame);
        cef_v8value_t* value = nullptr;
        cef_v8exception_t* exception = nullptr;
        // Without a context nothing runs and both pointers stay null, which becomes the text "no
        // context" below. Otherwise the result is used if there is one, or else the message of the
        // exception.
        if (context != nullptr) context->eval(context, &c, nullptr, 0, &value, &exception);
        std::u16string text = value != nullptr ? Take(value->get_string_value(value))
                              : exception != nullptr ? Take(exception->get_message(exception))
                                                     : u"no context";
        Tell(frame, {u"eval", text});
        Release(value);
        Release(exception);
        Release(context);
      }
      Release(args);
      Release(message);
      Release(frame);
      Release(browser);
      // Reports the message as handled, whichever request it was.
      return 1;
    };
  }
};

}  // namespace

// WebKit finds this function by its name in the loaded module, so it needs C linkage and has to be
// exported.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(
    WebKitWebExtension* extension, const GVariant* user_data) {
  auto* probe = new Probe();  // lives as long as the process
  // Leak gives up the probe's first reference and Adopt takes it over without counting again. The
  // cast is needed because the function takes a GVariant that is not const.
  cef_page::StartPageExtension(extension, const_cast<GVariant*>(user_data),
                               Ref<cef_render_process_handler_t>::Adopt(probe->Leak()));
}
