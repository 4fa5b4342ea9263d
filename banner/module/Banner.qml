// SPDX-License-Identifier: MIT
// The advertising page. What it may do is decided by the strip: links go to the user's own
// browser only after a person's click, and the page never leaves the banner's origin.
import QtQuick
import QtWebEngine

WebEngineView {
    required property QtObject strip

    // Off the record: the game keeps nothing between runs.
    profile: WebEngineProfile { offTheRecord: true }
    settings.focusOnNavigationEnabled: false
    settings.localStorageEnabled: false

    // The page never sees the player's buttons (a click would let it copy, select or paste on
    // the player's behalf): the strip asks this world, which the page's script cannot reach,
    // for the link under the pointer, in whatever frame it is.
    function follow(x, y) {
        // Sound waited for a person's click, which the page will never see itself.
        settings.playbackRequiresUserGesture = false
        runJavaScript("forcaFollow(" + x + ", " + y + ")", WebEngineScript.ApplicationWorld)
    }

    // A page with no click cannot copy; the engine offers no switch for the copy of one that has
    // its activation some other way, so the page's own copy and cut are taken away before any of
    // its script runs, in every frame.
    Component.onCompleted: {
        const hit = WebEngine.script()
        hit.name = "follow"
        hit.injectionPoint = WebEngineScript.DocumentCreation
        hit.worldId = WebEngineScript.ApplicationWorld
        hit.runsOnSubFrames = true
        // A frame from another site is out of reach from above: it is asked to look for itself.
        // The link is followed by an anchor of this world's own, outside the document, so the
        // page's handlers see no click and the strip's navigation rule decides where it goes.
        hit.sourceCode = "(() => {" +
            "const follow = (x, y) => {" +
            "  const at = document.elementFromPoint(x, y);" +
            "  if (!at) return;" +
            "  if (at instanceof HTMLIFrameElement || at instanceof HTMLFrameElement) {" +
            "    const box = at.getBoundingClientRect(), style = getComputedStyle(at);" +
            "    const left = box.left + at.clientLeft + parseFloat(style.paddingLeft);" +
            "    const top = box.top + at.clientTop + parseFloat(style.paddingTop);" +
            "    if (at.contentWindow) at.contentWindow.postMessage({forcaFollow: [x - left, y - top]}, '*');" +
            "    return;" +
            "  }" +
            "  const link = at.closest('a[href], area[href]');" +
            "  if (!link) return;" +
            "  const href = typeof link.href === 'string' ? link.href :" +
            "    new URL(link.href.baseVal, document.baseURI).href;" +
            "  const away = document.createElement('a');" +
            "  away.href = href;" +
            "  away.click();" +
            "};" +
            "window.forcaFollow = follow;" +
            "addEventListener('message', e => {" +
            "  const at = e.data && e.data.forcaFollow;" +
            "  if (e.source === parent && parent !== window && Array.isArray(at)) follow(+at[0], +at[1]);" +
            "});" +
            "})()"
        userScripts.insert(hit)

        const noCopy = WebEngine.script()
        noCopy.name = "noCopy"
        noCopy.injectionPoint = WebEngineScript.DocumentCreation
        noCopy.worldId = WebEngineScript.MainWorld
        noCopy.runsOnSubFrames = true
        noCopy.sourceCode = "(() => {" +
            "const exec = Document.prototype.execCommand, lower = String.prototype.toLowerCase," +
            "  apply = Reflect.apply;" +
            "Object.defineProperty(Document.prototype, 'execCommand', {" +
            "  writable: false, configurable: false," +
            "  value: function(command, ...rest) {" +
            "    const name = '' + command, low = apply(lower, name, []);" +
            "    return low === 'copy' || low === 'cut' ? false : apply(exec, this, [name, ...rest])" +
            "  }})" +
            "})()"
        userScripts.insert(noCopy)
    }

    onNavigationRequested: function(request) {
        if (!strip.mayNavigate(request.url, request.isMainFrame,
                               request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation))
            request.reject()
    }
    onNewWindowRequested: function(request) {
        strip.newWindow(request.requestedUrl, request.userInitiated)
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

    // Answered at once and quietly: the page cannot stop the game with a dialog, nor keep
    // itself from being replaced.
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
