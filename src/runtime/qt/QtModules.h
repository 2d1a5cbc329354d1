// Parts that only some runs need (sounds through Qt Multimedia, printers through Qt Print
// Support) live in modules of their own, so that a run that never plays a sound or prints does
// not map those libraries. A module is loaded on first use and stays loaded.
#pragma once

#include <QFunctionPointer>
#include <QString>

#include <optional>

namespace zettlix {

// The entry point `entry` of the module `name` ("zettlix-sound" for zettlix-sound.so), looked
// for in `folder`, or else beside the program and then in Qt's library paths. Nothing, with the
// reason in `error`, when no module could be loaded.
QFunctionPointer resolveModule(const QString& name, const char* entry,
                               const std::optional<QString>& folder, QString& error);

} // namespace zettlix
