// The reader's values in the headless "state" dump, present while an article is open.
#pragma once

void RegisterReaderStateReporter();
