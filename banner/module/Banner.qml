// SPDX-License-Identifier: MIT
// The advertising page. What it may do is decided by the strip: a link goes to the user's own
// browser only when a person clicked it, and the page never leaves the banner's origin.
import QtQuick
import QtWebEngine

WebEngineView {
    required property QtObject strip

    // Off the record: the game keeps nothing between runs.
    profile: WebEngineProfile { offTheRecord: true }
    settings.focusOnNavigationEnabled: false
    settings.localStorageEnabled: false

    // A page opens no window of its own: refused in its process, before the game hears of it.
    settings.javascriptCanOpenWindows: false
    // Nor are its icons fetched: the strip shows none.
    settings.autoLoadIconsForPage: false

    // A page with no click cannot copy; the engine offers no switch for the copy of one that has
    // its activation some other way, so the page's own copy and cut are taken away before any of
    // its script runs, in every frame. Its dialogs too: each would be a round trip through the
    // game's window thread, and a page asking in a loop would keep that thread busy.
    Component.onCompleted: {
        const refused = WebEngine.script()
        refused.name = "refused"
        refused.injectionPoint = WebEngineScript.DocumentCreation
        refused.worldId = WebEngineScript.MainWorld
        refused.runsOnSubFrames = true
        refused.sourceCode = "(() => {" +
            "const exec = Document.prototype.execCommand, lower = String.prototype.toLowerCase," +
            "  apply = Reflect.apply;" +
            "Object.defineProperty(Document.prototype, 'execCommand', {" +
            "  writable: false, configurable: false," +
            "  value: function(command, ...rest) {" +
            "    const name = '' + command, low = apply(lower, name, []);" +
            "    return low === 'copy' || low === 'cut' ? false : apply(exec, this, [name, ...rest])" +
            "  }});" +
            "const quiet = {alert: undefined, confirm: false, prompt: null, print: undefined};" +
            "for (const name in quiet) {" +
            "  const answer = quiet[name];" +
            "  Object.defineProperty(window, name, {" +
            "    writable: false, configurable: false, value: function() { return answer }})" +
            "}" +
            "})()"
        userScripts.insert(refused)
    }

    // The engine reports the link under the pointer, and when the pointer is over none, the link
    // that holds the keyboard's focus, which the page can give any link of its own. Asked out of
    // the page's reach, and from its top frame only: the link that holds the focus, "" if none,
    // "*" if the focus is in a frame from another site, where this world cannot look.
    function focusedLink(asked) {
        runJavaScript("(() => {" +
            "let doc = document, at = doc.activeElement;" +
            "while (at instanceof HTMLIFrameElement || at instanceof HTMLFrameElement) {" +
            "  doc = at.contentDocument;" +
            "  if (!doc) return '*';" +
            "  at = doc.activeElement;" +
            "}" +
            "const link = at && at.closest ? at.closest('a[href], area[href]') : null;" +
            "if (!link) return '';" +
            "return typeof link.href === 'string' ? link.href :" +
            "  new URL(link.href.baseVal, doc.baseURI).href;" +
            "})()", WebEngineScript.ApplicationWorld,
            function(link) { strip.focused(asked, typeof link === "string" ? link : "*") })
    }

    onNavigationRequested: function(request) {
        if (!strip.mayNavigate(request.url, request.isMainFrame,
                               request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
            request.reject()
    }
    onLoadingChanged: function(loading) {
        if (loading.status === WebEngineLoadingInfo.LoadSucceededStatus)
            strip.loaded(true, loading.url)
        else if (loading.status === WebEngineLoadingInfo.LoadFailedStatus)
            strip.loaded(false, loading.url)
        else if (loading.status === WebEngineLoadingInfo.LoadStoppedStatus)
            // A refused trip elsewhere stops the load; asked out of the page's reach whether the
            // banner's own page got in before that.
            runJavaScript("location.origin", WebEngineScript.ApplicationWorld,
                          function(origin) { strip.stopped(origin) })
    }
    onRenderProcessTerminated: function(status, exitCode) {
        strip.ended()
    }

    // A dialog that got past the page's script is answered at once and quietly: the page cannot
    // stop the game with one, nor keep itself from being replaced.
    onJavaScriptDialogRequested: function(request) {
        request.accepted = true
        if (request.type === JavaScriptDialogRequest.DialogTypeBeforeUnload)
            request.dialogAccept()
        else
            request.dialogReject()
    }
    onFileDialogRequested: function(request) { request.accepted = true; request.dialogReject() }
    onColorDialogRequested: function(request) { request.accepted = true; request.dialogReject() }
    onAuthenticationDialogRequested: function(request) { request.accepted = true; request.dialogReject() }
    onContextMenuRequested: function(request) { request.accepted = true }
    onTooltipRequested: function(request) { request.accepted = true }
}
