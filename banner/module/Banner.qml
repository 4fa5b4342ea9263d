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

    // A page with no click cannot copy; the engine offers no switch for the copy of one that has
    // its activation some other way, so the page's own copy and cut are taken away before any of
    // its script runs, in every frame.
    Component.onCompleted: {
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
