#pragma once

namespace platform {

// Qt's own windows (file, font and colour dialogs, standard buttons) speak German or, by
// default, English, whichever the interface speaks.
void UseQtTranslations(bool german);

}  // namespace platform
