# Embeds every file under a folder into a static library: the files are linked in with
# the assembler's .incbin and found at run time by their path relative to the folder.
function(lq_embed_resources target folder)
  file(GLOB_RECURSE files RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*)
  list(SORT files)
  set(asm "")
  set(table "")
  set(index 0)
  set(deps "")
  foreach(rel IN LISTS files)
    set(abs ${folder}/${rel})
    list(APPEND deps ${abs})
    string(APPEND asm
      "__asm__(\".section .rodata\\n.balign 16\\n.global lq_res_${index}\\nlq_res_${index}:\\n"
      ".incbin \\\"${abs}\\\"\\n.global lq_res_${index}_end\\nlq_res_${index}_end:\\n.byte 0\\n.previous\");\n"
      "extern \"C\" const unsigned char lq_res_${index}[];\n"
      "extern \"C\" const unsigned char lq_res_${index}_end[];\n")
    string(APPEND table "    {\"${rel}\", lq_res_${index}, lq_res_${index}_end},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp)
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Generated: the files of the resources folder.\n#include \"platform/resources.h\"\n\n${asm}\nnamespace platform::detail {\nconst EmbeddedResource kEmbeddedResources[] = {\n${table}    {nullptr, nullptr, nullptr},\n};\n}  // namespace platform::detail\n")
  add_library(${target} STATIC ${out})
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${deps}")
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
