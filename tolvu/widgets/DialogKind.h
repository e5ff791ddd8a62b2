#ifndef VARNEL_TOLVU_WIDGETS_DIALOGKIND_H
#define VARNEL_TOLVU_WIDGETS_DIALOGKIND_H

namespace tolvu {

/// The kinds of dialog the program asks a person through; scripted answers name the kind they
/// are meant for.
enum class DialogKind {
    Question,
    Information,
    Warning,
    Critical,
    QuestionWithCheckBox,
    Choice,
    OpenFile,
    OpenFiles,
    SaveFile,
    ExistingDirectory,
    Text,
    /// The progress of long work, with a Cancel button.
    Progress,
};

} // namespace tolvu

#endif
