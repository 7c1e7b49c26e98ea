# Each room of the tree (rules, model, ui, desktop, pages, app, and the tests') has an include
# root of its own in the build folder, holding links to its headers and nothing else:
#   build/.../rooms/model/model/NumberBoxModel.h -> model/NumberBoxModel.h
# A target gets its own room's root and, through what it links, the roots of the rooms it may use;
# the project root is on no include path. So a header of a room a target may not use, such as
# desktop/Looks.h in ui/, is not found and the build fails.
set(ZENSOMAT_ROOMS_DIR ${PROJECT_BINARY_DIR}/rooms)

# zensomat_room_root(ROOM VARIABLE): sets VARIABLE to the include root of ROOM ("model").
function(zensomat_room_root room variable)
  string(REPLACE "/" "-" name "${room}")
  set(${variable} ${ZENSOMAT_ROOMS_DIR}/${name} PARENT_SCOPE)
endfunction()

# zensomat_room(TARGET ROOM [RECURSE] [PRIVATE]): links ROOM's headers (ROOM/*.h, ROOM/**/*.h with
# RECURSE) into its include root and gives TARGET that root, PUBLIC unless PRIVATE. A header added
# later is linked at the next build (CONFIGURE_DEPENDS); a link whose header is gone is removed.
function(zensomat_room target room)
  cmake_parse_arguments(PARSE_ARGV 2 arg "RECURSE;PRIVATE" "" "")
  zensomat_room_root("${room}" root)
  set(source_dir ${PROJECT_SOURCE_DIR}/${room})
  if(arg_RECURSE)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.h)
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.h)
  endif()
  set(wanted)
  foreach(header IN LISTS headers)
    set(link ${root}/${room}/${header})
    list(APPEND wanted ${link})
    # A link made once stays, so its users are not rebuilt; a copy (where the file system has no
    # links) is made again at each configure.
    if(NOT IS_SYMLINK ${link})
      get_filename_component(link_dir ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(REMOVE ${link})
      file(CREATE_LINK ${source_dir}/${header} ${link} SYMBOLIC COPY_ON_ERROR)
    endif()
  endforeach()
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/${room}/*.h)
  foreach(link IN LISTS present)
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(arg_PRIVATE)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
