#pragma once
// The library's start hook, called once by the platform glue when the library is
// loaded: one Android log line under the tag "main", then the one GameApplication.
extern "C" void quenmorrow_main();
