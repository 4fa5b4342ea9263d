// The advertising page. Links and new windows go to the user's own browser, so the strip never
// leaves its page.
import QtQuick
import QtWebEngine

WebEngineView {
    id: view
    required property QtObject strip
    signal finished(bool ok)

    // Off the record: the game keeps nothing between runs.
    profile: WebEngineProfile { offTheRecord: true }
    settings.focusOnNavigationEnabled: false

    onNavigationRequested: function(request) {
        if (request.isMainFrame
                && request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation) {
            request.reject()
            strip.openLink(request.url)
        }
    }
    onNewWindowRequested: function(request) {
        strip.openLink(request.requestedUrl)
    }
    onLoadingChanged: function(loading) {
        if (loading.status === WebEngineLoadingInfo.LoadSucceededStatus)
            finished(true)
        else if (loading.status === WebEngineLoadingInfo.LoadFailedStatus)
            finished(false)
    }

    function run(script) {
        runJavaScript(script)
    }
}
