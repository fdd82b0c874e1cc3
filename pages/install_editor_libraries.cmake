# cmake -DSOURCE=<pages folder> -DDESTINATION=<lib folder> -P install_editor_libraries.cmake
# Copies the parts of the npm packages that the editor pages load, and makes the office2013 skin
# from moono-lisa's style sheets and images, our skin.js and our office2013.css.
set(ckeditor ${SOURCE}/node_modules/ckeditor4)
set(ace ${SOURCE}/node_modules/ace-builds)
foreach(required ${ckeditor}/ckeditor.js ${ace}/src-min-noconflict/ace.js)
  if(NOT EXISTS ${required})
    message(FATAL_ERROR "${required} is missing: run scripts/setup.sh (npm ci in pages/)")
  endif()
endforeach()

file(REMOVE_RECURSE ${DESTINATION})
file(COPY ${ckeditor}/ckeditor.js ${ckeditor}/config.js ${ckeditor}/contents.css
          ${ckeditor}/styles.js ${ckeditor}/LICENSE.md ${ckeditor}/lang ${ckeditor}/plugins
          ${ckeditor}/skins
     DESTINATION ${DESTINATION}/ckeditor4)
file(COPY ${ace}/src-min-noconflict/ DESTINATION ${DESTINATION}/ace)
file(COPY ${ace}/LICENSE DESTINATION ${DESTINATION}/ace)

set(skin ${DESTINATION}/ckeditor4/skins/office2013)
file(COPY ${ckeditor}/skins/moono-lisa/ DESTINATION ${skin})
file(COPY ${SOURCE}/editor/office2013/skin.js DESTINATION ${skin})
file(READ ${SOURCE}/editor/office2013/office2013.css overrides)
foreach(sheet editor.css dialog.css)
  file(APPEND ${skin}/${sheet} "\n${overrides}")
endforeach()
