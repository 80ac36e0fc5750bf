# The converter's families, lowest first. A file includes from its own
# family, from a lower one and from the files directly in convert/ (the
# report host, string ids, build service slots and list tables every
# family shares), never from a higher family: cmake/ConvertFamilies.cmake
# checks it, as the test convert_families_test.
#
#   reader       tag reading, tag values, text of fragments, page marks,
#                Word's list markers and field codes, the group stack
#   shared       what the families call of each other: the conversion's
#                state, the handlers' and the walk's declarations, the page
#                writer's calls, what handlers read of the context
#   index        the full-text index's words and word characters
#   copy         files copied into the output, pictures checked
#   xsl          outside XSL programs over finished topics
#   style_sheet  a document's style sheets and their differences
#   page         the page around a topic and what goes into it
#   topics       the topic split, topic names and numbers, footnote topics
#   links        links, bookmarks, field blocks, glossary, index entries
#   walk         the element walk over a document, at the top: it calls
#                every family's handlers
set(convert_families reader shared index copy xsl style_sheet page topics links walk)
