// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Log.h"
#include "QtPortuguese.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace forca {

namespace {

// QCommandLineParser's own help and errors are in English; these are the game's.
QString helpText(const QString& program, const QList<QCommandLineOption>& options) {
    QString text = QStringLiteral("Uso: %1 [opção]\n"
                                  "Forca Turma da Zubeca: o jogo da forca, em português.\n"
                                  "Sem opções, abre a janela do jogo.\n\n"
                                  "Opções:\n")
                       .arg(program);
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names()) {
            // One-letter names take one dash, longer ones two. The joined names are padded on the
            // right to 15 columns, so "-h, --help" (10 characters) and "-v, --version" (13) leave
            // the descriptions aligned.
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        }
        text += QStringLiteral("  %1  %2\n")
                    .arg(names.join(QStringLiteral(", ")), -15)
                    .arg(option.description());
    }
    return text;
}

void prepare(QCommandLineParser& parser, const QList<QCommandLineOption>& options) {
    // Without this mode "-help" would be read as the separate letters h, e, l and p; with it, it
    // means "--help".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
}

int refuse(const QString& what) {
    qCWarning(lcStart).noquote() << what << QStringLiteral("(veja forca --help)");
    return kBadCommandLine;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv, const QString& programVersion) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // An argc of 0 leaves the list empty, hence the fixed name; otherwise the folder is cut off,
    // so /usr/bin/forca becomes forca.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("forca") : QFileInfo(arguments.first()).fileName();

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Mostra esta ajuda e sai."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Mostra a versão e sai."));
    QCommandLineParser parser;
    prepare(parser, {help, version});

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // The parser words its other mistakes itself, through the application's translators.
            int count = argc;
            // Qt keeps a reference to the count and may lower it, so it gets a copy that outlives
            // the application.
            QCoreApplication core(count, argv);
            installQtPortuguese(core);
            QCommandLineParser again;
            prepare(again, {help, version});
            // Parsed once more so that the message is worded with the translator installed;
            // "--help=x", a value for an option that takes none, comes this way.
            again.parse(arguments);
            return refuse(again.errorText());
        }
        // As typed: "-platform" is one unknown option, not six letters.
        const QString& name = unknown.first();
        const QString asLong = QStringLiteral("--") + name;
        // The parser reports names without dashes or value, so the arguments are searched: for
        // "--foo=3" the name is "foo" and the second test matches; "-foo" matches neither and is
        // shown with one dash.
        const bool typedLong =
            std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) {
                return a == asLong || a.startsWith(asLong + QLatin1Char('='));
            });
        // Both values go in through one arg call, so a "%1" inside the typed name is left alone.
        return refuse(QStringLiteral("Opção desconhecida: %1%2")
                          .arg(typedLong ? QStringLiteral("--") : QStringLiteral("-"), name));
    }
    // Checked before the help option, so "forca --help extra" is refused with 2.
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(
            QStringLiteral("Argumento inesperado: %1").arg(parser.positionalArguments().first()));
    }
    QTextStream out(stdout);
    if (parser.isSet(help)) {
        out << helpText(program, {help, version});
        return 0;
    }
    if (parser.isSet(version)) {
        out << program << ' ' << programVersion << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace forca
