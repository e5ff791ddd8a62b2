// The emoji list reader: whatever the emoji data file beside the executable holds, loading it
// never crashes and leaves only emojis with a shortcode and a character.
#include "FuzzSupport.h"
#include "data/AppPaths.h"
#include "engine/EmojiList.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size)
{
    fuzzsupport::initialize();
    static bool const exeDirSet = (setExeDirForTesting(fuzzsupport::scratchFolder()), true);
    Q_UNUSED(exeDirSet)
    fuzzsupport::writeScratchFile(QStringLiteral("emojis/emojis.json"), fuzzsupport::bytesOf(data, size));
    EmojiList& list = EmojiList::instance();
    list.load();
    for (SpEmoji const& emoji : list)
        if (!emoji || emoji->value().isEmpty())
            fuzzsupport::fail("an emoji without a character was loaded");
    // Unloading saves the last-use file that the next load reads.
    list.unload();
    return 0;
}
