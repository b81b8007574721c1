#pragma once

// What an operation needs of the page on show before it runs: valid input only (the operation
// keeps the page, as Summary Information or a dialog of the Options menu does), or also the
// page's agreement to be left (its pending changes applied, dropped or kept as the answer to
// "Apply changes?" says), for every way of replacing the page or committing the method.
enum class PageCheck { Input, Leave };
