// Navigations before they start, as the request handler's on_before_browse decides them. New
// windows go on to WebKit's create (popup_events.cc); responses keep WebKit's own decision.
#include "platform/cef/include/cef_request_handler.h"
#include "platform/cef/webkit/browser_view.h"
#include "platform/cef/webkit/page_request.h"

namespace cef_webkit {
namespace {

struct Transition {
  WebKitNavigationType type;
  cef_transition_type_t transition;
};

constexpr Transition kTransitions[] = {
    {WEBKIT_NAVIGATION_TYPE_LINK_CLICKED, TT_LINK},
    {WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED, TT_FORM_SUBMIT},
    {WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED, TT_FORM_SUBMIT},
    {WEBKIT_NAVIGATION_TYPE_RELOAD, TT_RELOAD},
};

cef_transition_type_t TransitionOf(WebKitNavigationType type) {
  for (const Transition& row : kTransitions) {
    if (row.type == type) return row.transition;
  }
  return TT_EXPLICIT;
}

gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                      gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  BrowserView& view = ViewOf(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const cef_transition_type_t transition =
      TransitionOf(webkit_navigation_action_get_navigation_type(action));
  cef_impl::Ref<cef_request_t> request =
      RequestFrom(webkit_navigation_action_get_request(action), RT_MAIN_FRAME, transition);
  int cancel = Ask(view.client().get(), &cef_client_t::get_request_handler,
                   &cef_request_handler_t::on_before_browse, 0, view.browser_arg(),
                   view.frame_arg(), Give<cef_request_t>{request.get()},
                   webkit_navigation_action_is_user_gesture(action) ? 1 : 0,
                   webkit_navigation_action_is_redirect(action) ? 1 : 0);
  if (cancel != 0) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  view.load_steps().transition = transition;
  return FALSE;
}

}  // namespace

void ConnectPolicyEvents(BrowserView& view) {
  view.Connect("decide-policy", G_CALLBACK(&DecidePolicy));
}

}  // namespace cef_webkit
