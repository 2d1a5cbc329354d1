#include "runtime/qt/QtModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace zettlix {

QFunctionPointer resolveModule(const QString& name, const char* entry,
                               const std::optional<QString>& folder, QString& error) {
    QStringList folders;
    if (folder) {
        folders << *folder;
    } else {
        // Installed, the modules are beside the program; the tests find them through
        // QT_PLUGIN_PATH, which Qt's library paths include.
        if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
        folders << QCoreApplication::libraryPaths();
    }
    folders.removeDuplicates();
    const QString fileName = name + QStringLiteral(".so");
    QStringList reasons;
    for (const QString& dir : folders) {
        const QString path = QDir(dir).filePath(fileName);
        if (!QFileInfo(path).isFile()) continue;
        // The library is never unloaded: objects made by it live until the program ends.
        QLibrary library(path);
        if (QFunctionPointer function = library.resolve(entry)) return function;
        reasons << library.errorString();
    }
    error = reasons.isEmpty() ? QStringLiteral("%1 is not in %2").arg(fileName,
                                                                       folders.join(u", "))
                              : reasons.join(u"; ");
    return nullptr;
}

} // namespace zettlix
